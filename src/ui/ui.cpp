#include "ui/ui.h"

#include "ui/features/battle/battle_hud.h"
#include "ui/features/battle/battle_panels.h"
#include "ui/features/battle/rewards/rewards.h"
#include "ui/features/campaign/campaign_panels.h"
#include "ui/features/character/growth_steps.h"
#include "ui/features/common/bars/bars.h"
#include "ui/features/common/cells/cells.h"
#include "ui/features/common/dialogs/dialogs.h"
#include "ui/features/equipment/equipment_panels.h"
#include "ui/features/lobby/lobby.h"
#include "ui/features/login/login_panels.h"
#include "ui/framework/framework.h"
#include "ui/framework/ui_handler.h"
#include "ui/modules/hud/hud.h"
#include "ui/modules/modules.h"
#include "ui/widgets/widget_markup.h"

namespace tavu {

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
  RegisterCharaGrowth(handlers);
  RegisterRewardPopups(handlers);
  RegisterCampaign(handlers);
  RegisterEquipment(handlers);
}

}  // namespace tavu
