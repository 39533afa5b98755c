/*
 * Registers the social panels with the handler table and adds the two jumps that lead into them.
 * The friend jump only names its panel in a route, while the power rank jump runs steps of its
 * own.
 */
#include "ui/features/social/social_panels.h"

#include "data/wire/leader_board.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "ui/features/common/helpers/jump_routes.h"
#include "ui/framework/panel.h"

namespace tavu::UIFeatureCommon {
namespace {

constexpr int kLeaderBoardSize = 100;

void JumpToPowerRank() {
  // A failed check leaves the current page as it is and sends no request.
  if (!CheckAvailable(UIPanelType::RankMain)) return;
  Follow({.page = UIEnum_MainMenu::Major});
  // The board is requested before its panel is loaded.
  Protocol_utility::GetTopLeaderBoard(kLeaderBoardFightPower, 0, kLeaderBoardSize);
  UIHub::Clear4LoadUI(UIPanelType::RankMain);
}

}  // namespace
}  // namespace tavu::UIFeatureCommon

namespace tavu {

void RegisterSocial(UIHandler& handlers) {
  RegisterMail(handlers);
  RegisterFeedBack(handlers);
  RegisterFriends(handlers);
  RegisterAddFriend(handlers);
  RegisterSelectHelpPet(handlers);
  RegisterChat(handlers);
  using namespace UIFeatureCommon;
  using Jump = UIEnum_JumpType;
  AddJumpRoute(Jump::Friend, [](int) { return JumpRoute{.panel = UIPanelType::FriendMain}; });
  AddJump(Jump::FightPowerRank, [](int, bool) { JumpToPowerRank(); });
}

}  // namespace tavu
