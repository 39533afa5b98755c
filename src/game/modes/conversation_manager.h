#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/ref.h"

namespace tavu {

class Character;
class CoolDownCollection;
class GameEventTrigger;
struct balloon_config;

/// One line that one character may speak.
class Conversation final : public Tracked {
 public:
  Conversation(Handle<Character> chara, const balloon_config& config);

  /// Empty for a timing that names no trigger.
  static Ref<GameEventTrigger> CreateConversationTrigger(const balloon_config& config);

  void Start();
  /// For good: it drops its trigger.
  void Stop();
  /// Broadcasts "game_conversation" and shows the bubble.
  void TriggerConversation();

  int Id = 0;
  Handle<Character> Chara;
  Ref<const balloon_config> Config;
  Ref<GameEventTrigger> Trigger;

 private:
  void OnTriggered();
};

struct ConversationEventArg {
  Handle<Conversation> conversation;
};

/// A character's lines. Those that everybody triggers in one frame compete, and one of them is spoken.
class ConversationManager {
 public:
  /// Those of lines and of exchanges, shared by all characters.
  static CoolDownCollection& CoolDowns();
  /// Enters the line in the next draw, if its condition holds.
  static void AddTriggeredConversation(Conversation& conv);

  const std::vector<Ref<Conversation>>& Conversations() const { return conversations_; }
  Ref<Conversation> AddConversationByPrototype(const balloon_config& config);
  void Start();
  void Stop();
  void Clear();
  void Release() { Clear(); }

  Handle<Character> ParentChara;

 private:
  std::vector<Ref<Conversation>> conversations_;
};

}  // namespace tavu
