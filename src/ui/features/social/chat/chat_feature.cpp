// The chat as the battle's strip reaches it, and the chat panels' registration.
#include "engine/core/reflect.h"
#include "game/events.h"
#include "game/rules/social/chat_rules.h"
#include "shell/notify_mgr.h"
#include "ui/features/common/helpers/battle_chat.h"
#include "ui/features/social/chat/chat_tips.h"
#include "ui/features/social/chat/chat_view_adapt.h"
#include "ui/features/social/social_panels.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

// Lends the battle's strip the chat through IBattleChat, passing each call on to UIFeatureChat,
// and sets the chat up for the whole UI. RegisterChat puts this adapter in IBattleChat::current,
// starts UIFeatureChat, ties its clearing to sign-out and then registers the panels and cells.
// Entering a room also shows what UIFeatureChat returns as a tip.
class BattleChat final : public IBattleChat {
 public:
  void GetExpressionKeys() override { UIFeatureChat::GetExpressionKeys(); }
  int GetRecommondRoom() const override { return UIFeatureChat::GetRecommondRoom(); }
  void EnterRoom(int room) override { ChatTips::Show(UIFeatureChat::EnterRoom(room)); }
  int lastRoom() const override { return UIFeatureChat::lastRoom(); }
  std::vector<Ref<chat_message_info>> GetRoomChatMessageInfo(int room) const override {
    return UIFeatureChat::GetRoomChatMessageInfo(room);
  }
  void SetExpandFromBattle(bool fromBattle) override { UIFeatureChat::SetExpandFromBattle(fromBattle); }
};

}  // namespace

void RegisterChat(UIHandler& handlers) {
  RegisterTypes<ChatViewAdaptMobileKeyBoard>();
  // Static, as IBattleChat::current keeps its address after this function has returned.
  static BattleChat chat;
  IBattleChat::current = &chat;
  UIFeatureChat::Start();
  // Another character's logs are not this one's.
  handlers.Listen(Events::UISignOut, &UIFeatureChat::ClearwhenLogout);
  RegisterChatMain(handlers);
  RegisterChatCells(handlers);
}

}  // namespace tavu
