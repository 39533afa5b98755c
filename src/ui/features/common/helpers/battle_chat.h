#pragma once

#include <vector>

#include "engine/core/handle.h"

namespace tavu {

struct chat_message_info;

/// The chat feature as the battle panel's strip sees it; the social group's chat sets itself here for as long as it
/// exists. Without it the strip stays folded away as if chat were locked.
class IBattleChat {
 public:
  static inline IBattleChat* current = nullptr;

  /// Loads the emotes that messages may hold.
  virtual void GetExpressionKeys() = 0;
  virtual int GetRecommondRoom() const = 0;
  /// Entering the current room only refreshes it; with the socket closed, opens it for that room.
  virtual void EnterRoom(int room) = 0;
  /// The room entered last.
  virtual int lastRoom() const = 0;
  /// The room's last messages, oldest first, without those of blocked senders.
  virtual std::vector<Ref<chat_message_info>> GetRoomChatMessageInfo(int room) const = 0;
  /// The full chat panel, when it closes, gives the battle back its camera and sound.
  virtual void SetExpandFromBattle(bool fromBattle) = 0;

 protected:
  ~IBattleChat() = default;
};

}  // namespace tavu
