#pragma once

#include "engine/core/handle.h"

namespace tavu {

class Character;
struct balloon_config;

/// A character's speech balloons.
class ConversationManager {
 public:
  void AddConversationByPrototype(const balloon_config& row);
  void Clear();
  void Stop();
  void Release();

  Handle<Character> ParentChara;
};

}  // namespace tavu
