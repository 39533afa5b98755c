#include "ui/features/activity/activity_panels.h"

#include "data/conditions/message_ids.h"
#include "data/local_pack.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "data/wire/system_unlock.h"
#include "game/rules/activity/activity_quests.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "ui/features/activity/activity_keys.h"
#include "ui/features/common/helpers/jump_routes.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/framework/panel.h"

namespace tavu::UIFeatureCommon {
namespace {

using Panel = UIPanelType;

void OfferGrowthFund() {
  const auto quests = UIFeatureActivity::GetActivityQuestConfigListByActivityId(TD::val.Take(kGrowthShopActivityKey));
  const Ref<activity_quest_config> quest = quests.empty() ? nullptr : quests.front();
  const auto& costs = DataParserHelper::getIdAndNumsFromString(quest ? quest->cost : "");
  const id_and_num cost = costs.empty() ? id_and_num{} : costs.front();
  const auto buy = [quest, cost] {
    if (quest && CheckCostMoneyEnough(cost.id, cost.num, true)) Protocol_activity::ActivityQuestCommit(quest->id);
  };
  UIHub::LoadCheckCostDialogUI(DataParserHelper::getMessage(Messages::kCost), GetItemIcon(cost.id), cost.num,
                               quest ? quest->description : "", UIHub::ConfirmAndCancelButtons(),
                               UIHub::OnConfirm(buy));
}

void JumpToActivity(int id) {
  if (!CheckAvailable(Panel::ActivityMain)) return;
  Protocol_activity::GetActivity(DataManager::getConfigMD5("activity_config"));
  // One that names no activity opens the page on its first catalogue, the events, not on the last one shown.
  if (const auto row = PrototypeStorage::Instance().dict_activity_config.Get(id)) {
    TD::val.Set(kActivityCatalogueKey, row->catalog);
  } else {
    TD::val.Remove(kActivityCatalogueKey);
  }
  Follow(Over(Panel::ActivityMain, {{kActivityIdKey, id}}));
}

}  // namespace
}  // namespace tavu::UIFeatureCommon

namespace tavu {

void RegisterActivity(UIHandler& handlers) {
  RegisterActivityMain(handlers);
  RegisterCharaAdventureQuest(handlers);
  RegisterFirstPurchase(handlers);
  RegisterItemActivityTask(handlers);
  RegisterItemMission(handlers);
  RegisterLeftActivity(handlers);
  RegisterLimitTimeActivity(handlers);
  RegisterLotteryCells(handlers);
  RegisterMissionMain(handlers);
  RegisterSevenDayActivityMain(handlers);
  RegisterSevenDaySign(handlers);
  RegisterSignMain(handlers);
  using namespace UIFeatureCommon;
  using Jump = UIEnum_JumpType;
  using Panel = UIPanelType;
  AddJumpRoute(Jump::Sign, [](int) { return JumpRoute{.panel = Panel::SignMain}; });
  AddJumpRoute(Jump::Mission, [](int) { return JumpRoute{.panel = Panel::MissionMain}; });
  AddJumpRoute(Jump::WorldBoss,
               [](int) { return InTown(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_WORLD_BOSS, Panel::WorldBoss); });
  AddJumpRoute(Jump::AdventureQuest,
               [](int) { return InTown(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_ADVENTURE_TASK, Panel::CharaAdventureQuest); });
  AddJumpRoute(Jump::NewBie, [](int) { return Over(Panel::LeftActivityDetail); });
  AddJump(Jump::GrowupShop, [](int, bool) { OfferGrowthFund(); });
  AddJump(Jump::Activity, [](int id, bool) { JumpToActivity(id); });
}

}  // namespace tavu
