/*
 * Runs the registration functions of the interface's parts in one fixed sequence: widgets,
 * framework and HUD first, then the shared dialogs, bars, cells and modules, then the single
 * features from the lobby to the activities. One `UIHandler` is fetched at the start and passed on
 * to the functions that take it, so they work on the same object. The widgets, the HUD and the
 * modules are registered without it.
 */
#include "ui/ui.h"

#include "ui/features/activity/activity_panels.h"
#include "ui/features/arena/arena_panels.h"
#include "ui/features/bag/bag_panels.h"
#include "ui/features/battle/battle_hud.h"
#include "ui/features/battle/battle_panels.h"
#include "ui/features/battle/rewards/rewards.h"
#include "ui/features/campaign/campaign_panels.h"
#include "ui/features/character/character_panels.h"
#include "ui/features/common/bars/bars.h"
#include "ui/features/common/cells/cells.h"
#include "ui/features/common/dialogs/dialogs.h"
#include "ui/features/equipment/equipment_panels.h"
#include "ui/features/guild/guild_panels.h"
#include "ui/features/lobby/lobby_panels.h"
#include "ui/features/login/login_panels.h"
#include "ui/features/maze/maze_panels.h"
#include "ui/features/pet/pet_panels.h"
#include "ui/features/science/science_panels.h"
#include "ui/features/shop/shop_panels.h"
#include "ui/features/social/social_panels.h"
#include "ui/framework/framework.h"
#include "ui/framework/ui_handler.h"
#include "ui/modules/hud/hud.h"
#include "ui/modules/modules.h"
#include "ui/widgets/widget_markup.h"

namespace tavu {

// Nothing here finds features by itself: a new one needs its header included above and its call
// added to this list.
void RegisterUi() {
  UIHandler& handlers = UIHandler::Instance();
  RegisterWidgets();
  RegisterUiFramework(handlers);
  RegisterHud();
  RegisterCommonDialogs(handlers);
  RegisterBars(handlers);
  RegisterCells(handlers);
  RegisterModules();
  RegisterLobby(handlers);
  RegisterLogin(handlers);
  RegisterBattleHud(handlers);
  RegisterBattleMain(handlers);
  RegisterAwardBattle(handlers);
  RegisterCharacter(handlers);
  RegisterRewardPopups(handlers);
  RegisterCampaign(handlers);
  RegisterEquipment(handlers);
  RegisterBag(handlers);
  RegisterPet(handlers);
  RegisterShop(handlers);
  RegisterScience(handlers);
  RegisterMaze(handlers);
  RegisterGuild(handlers);
  RegisterArena(handlers);
  RegisterSocial(handlers);
  RegisterActivity(handlers);
}

}  // namespace tavu
