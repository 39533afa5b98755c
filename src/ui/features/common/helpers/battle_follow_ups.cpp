/*
 * Handles what follows a battle: the word on a defeat, the awards, and the advice or guide on
 * getting stronger. UpdateFightStageIdFlag reacts to the result, first for a tower floor and then
 * by game mode. ShowBattleCompleteAward opens the panel for a bag already parked in TD::obj, or
 * else lets the mode go on. Both learn what was fought or won from keys in the shared TD stores,
 * so those must be set beforehand.
 */
#include "data/conditions/data_get_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "game/character/entity_level.h"
#include "game/character/player.h"
#include "game/modes/battle_manager.h"
#include "game/modes/battle_results.h"
#include "game/modes/game_root.h"
#include "game/modes/story/cut_scene_manager.h"
#include "game/player/items/item_manager.h"
#include "game/player/player_manager.h"
#include "shell/time_watcher.h"
#include "ui/features/common/helpers/awards.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu::UIFeatureCommon {
namespace {

constexpr int kGuildWarCoin = 225;
constexpr int kGuildWarWinCoins = 5;
// Inclusive: a player of level 50 still gets the advice, one of level 51 doesn't.
constexpr int kLastAdvisedLevel = 50;
constexpr std::uint32_t kAdviceDelay = 3000;
constexpr std::string_view kAdviceTimer = "Tip_BattlePowerUp";
constexpr int kPowerGuide = 24;
constexpr int kPowerGuideAfterStage = 24;

void ShowLoss() {
  UIHudText_ValsChangeTip::Instance().Show(DataParserHelper::getMessage(Messages::kDefeated), "",
                                           UIHudText_ValsChangeTip::kNarrowWidth);
  LoadBattlePowerUpPanel();
}

void ShowGuildWarAward(bool won) {
  std::vector<Ref<Item>> items;
  if (const Ref<Item> coins = ItemManager::CreateItem(kGuildWarCoin, won ? kGuildWarWinCoins : 1))
    items.push_back(coins);
  // If no coin item could be created, the list is stored empty and the panel still loads. The key
  // differs by result, so the panel can tell a win from a loss.
  TD::obj.Set(won ? "GuildWard_SuccessIncome" : "GuildWard_FailedIncome", items);
  UIHub::LoadUI(UIPanelType::AwardNormal);
}

bool WantsAdvice() {
  const Ref<Player> player = PlayerManager::LocalPlayer();
  if (!player || player->RebirthLevel() != 0 || player->Level().Level() > kLastAdvisedLevel) return false;
  const int switchedOff = DataGetHelper::GetConditionValue(ENUM_CONDITION_DAILY_BATTLE_POWER_UP_PANEL_OFF);
  // Both 0 and -1 count as not switched off. The last test holds the advice to one showing for as
  // long as the key stays in TD::val.
  return IsPastFirstHardLevel() && (switchedOff == 0 || switchedOff == -1) && !TD::val.Contains(kAdviceShownKey);
}

}  // namespace

bool IsPastFirstHardLevel() {
  // Strictly greater: progress equal to the first hard level doesn't count as past it.
  return DataStorage::Instance().my_character_info->progress >
         PrototypeStorage::Instance().s_battle_setting->first_hard_level;
}

void UpdateFightStageIdFlag(const GameBattleEventArgs& args) {
  const bool won = args.Result == BattleResultType::Win;
  if (TD::obj.Contains(kTowerFloorKey)) {
    const Ref<sky_tower_config> floor = TD::Object<sky_tower_config>(kTowerFloorKey);
    // When another stage's battle ends, the floor stays parked and no loss is shown.
    if (!floor || floor->id != args.StageId) return;
    TD::obj.Remove(kTowerFloorKey);
    if (!won) ShowLoss();
  } else if (GameRoot::CurrentModeType() == GameModeType::GuildWar) {
    ShowGuildWarAward(won);
  } else if (GameRoot::CurrentModeType() == GameModeType::GuildRaid) {
    // A raid ends without the loss notice, whatever its result.
    TD::val.Remove(kRaidChallengingKey);
  } else if (!won) {
    ShowLoss();
  }
}

void ShowBattleCompleteAward() {
  // The keys are only looked up here; the bags stay for the panel to take.
  if (TD::obj.Contains(kBossFightIncomeKey) || TD::obj.Contains(kFightIncomeKey) ||
      TD::obj.Contains(kFightIncome1Key)) {
    UIHub::LoadUI(UIPanelType::AwardBattle);
    return;
  }
  // Once the raid's panel opens, the mode is not resumed from here.
  if (ShowGuildBattleAward()) return;
  if (const Handle<GameModeBase> mode = GameRoot::CurrentGameMode()) {
    mode->GameResume();
    mode->TriggerOnBossAwardEnd();
  }
}

bool ShowGuildBattleAward() {
  if (!TD::obj.Contains(kGuildStageAwardKey)) return false;
  const bool available = CheckAvailable(UIPanelType::GuildInfo_CopyAward);
  if (available) {
    UIHub::LoadUI(UIPanelType::GuildInfo_CopyAward);
  } else {
    // Its panel would take the bag; left behind, it would stand in for every later victory's award.
    TD::obj.Remove(kGuildStageAwardKey);
  }
  // Reached on both paths, whether the panel opened or the bag was dropped.
  TD::obj.Set(kRaidProgressKey, std::string());
  return available;
}

void LoadBattlePowerUpPanel() {
  // A second loss before the advice shows leaves the first's timer to show it once, on time.
  if (!WantsAdvice() || TimeWatcher::Instance().ContainKey(kAdviceTimer)) return;
  const auto advise = [] {
    // Marked when the advice appears, not when it is scheduled; until then the pending timer is
    // what holds off a second one.
    TD::val.Set(kAdviceShownKey, 1);
    UIHub::LoadUI(UIPanelType::FightPowerLevelUpNotify);
  };
  TimeWatcher::Instance().AddWatcher(std::string(kAdviceTimer), kAdviceDelay, false, advise, true);
}

std::vector<Ref<battlepower_up_config>> GetBattlePowerUpListByCatelog(int type) {
  std::vector<Ref<battlepower_up_config>> rows;
  for (const Ref<battlepower_up_config>& row : PrototypeStorage::Instance().dict_battlepower_up_config) {
    if (row->catelog == type) rows.push_back(row);
  }
  return rows;
}

void TriggerUpPowerGuide() {
  // The guide starts only while the battle panel is on top, so a dialog above it puts this off
  // until a later call.
  if (UIHub::GetHolderToppest() != UIPanelType::BattleMain) return;
  const Handle<Module_Guide> guide = Module_Guide::Instance();
  if (!guide || guide->CheckHasComplete(kPowerGuide)) return;
  // Progress of 24 is still too early; 25 is the first that passes.
  if (DataGetHelper::GetConditionValue(ENUM_CONDITION_STAGE_PROGRESS) <= kPowerGuideAfterStage) return;
  guide->CheckEnterPanel(UIPanelType::ItemCharaInfoInBattle);
  guide->TriggerEvt("Guide_PowerShow");
}

bool HaveNewCutScene() {
  const CutSceneManager* const cutscenes = CutSceneManager::Instance();
  // Without a cutscene manager the answer is no.
  return cutscenes && cutscenes->HaveNewCutscene();
}

}  // namespace tavu::UIFeatureCommon
