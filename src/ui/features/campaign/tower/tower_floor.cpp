/*
 * Fills the panel of one tower floor from a number left in `TD::val`, and registers that panel
 * with its events. Opening writes the fixed texts, takes the number, then shows the sweeps, the
 * next boss and the floor's layers. The boss is reached in steps, from progress to config row,
 * stage and monster; a failed step is logged and ends the boss part alone, so the layers are still
 * listed. Later purchases and daily-info updates rewrite just the sweeps text.
 */
#include <algorithm>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "game/character/character_manager.h"
#include "game/character/entity_level.h"
#include "game/character/monster.h"
#include "game/events.h"
#include "game/modes/stages/stage.h"
#include "game/modes/stages/stage_manager.h"
#include "game/rules/campaign/sky_tower_rules.h"
#include "game/rules/campaign/stage_rules.h"
#include "ui/events.h"
#include "ui/features/campaign/campaign_keys.h"
#include "ui/features/campaign/campaign_panels.h"
#include "ui/features/campaign/tower/tower_main.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

namespace Tower = UIFeatureSkyTower;

enum Slot {
  Txt_Title_Name = 1,
  Img_BossImg = 2,
  Txt_BossName = 3,
  Txt_BossLevel = 4,
  Lst_BossSkill = 5,
  Btn_Back = 6,
  Txt_LeftSweepTimes = 7,
  Lst_TowerStages = 8,
  Txt_BossSkillTitle = 9,
  // Said in the skills' box of a boss that has none.
  Txt_NoSkills = 10,
};
enum Event { CloseTowerFloor = 1, Close1_TowerFloor = 2, BuyChallengeTimes_TowerFloor = 3 };

constexpr int kFloorTitles = 14000;
constexpr MessageId kBossSkills{10005};

/// One floor: the boss to fight next, the sweeps left and a cell for each layer.
class UIBinderTowerFloor final : public ClosableBinder {
 public:
  void OnStart() override {
    onUpdateName(Btn_Back, Messages::kBack);
    onUpdateTxt(Txt_BossSkillTitle, kBossSkills);
    if (TD::val.Contains(kFloorNumberKey)) {
      curFloor = TD::val.Take<int>(kFloorNumberKey);
      // The title's message id is the base plus the floor: floor 3 reads message 14003.
      onUpdateTxt(Txt_Title_Name, MessageId{kFloorTitles + curFloor});
    }
    UpdateEnableChallengeTimes();
    ShowNextBoss();
    onUpdateLst(Lst_TowerStages, Tower::GetSkyConfigInEachFloor(curFloor));
  }

  void UpdateEnableChallengeTimes() { onUpdateTxt(Txt_LeftSweepTimes, TowerSweepsText()); }

  // Stays -1 when the panel opens with no floor number in `TD::val`.
  int curFloor = -1;

 private:
  void ShowNextBoss() {
    // Progress 0 gives layer 1. On a finished floor progress + 1 would run past the last layer, so
    // the clamp keeps the last boss on show.
    const int layer = std::clamp(Tower::GetFloorProgress(curFloor) + 1, 1, Tower::kLayersPerFloor);
    const Ref<sky_tower_config> row = Tower::GetSkyTownerConfigByFloorAndLayer(curFloor, layer);
    if (!row) {
      LogError("no layer {} on floor ={}", layer, curFloor);
      return;
    }
    const Ref<Stage> stage = StageManager::CreateStage(row->id);
    if (!stage) {
      LogError("not find stageid ={}", row->id);
      return;
    }
    const Ref<Monster> boss = CharacterManager::CreateBoss(stage->BossId);
    if (!boss) {
      LogError("not find Bossid ={}", stage->BossId);
      return;
    }
    // All that is read from the boss comes before `Recycle`; the skills further down are found by
    // the stage's boss id and do not need it.
    onUpdateImg(Img_BossImg, boss->IconName);
    onUpdateTxt(Txt_BossName, boss->Name);
    onUpdateTxt(Txt_BossLevel, DataParserHelper::getMessage(Messages::kLevel) + ToText(boss->Level().Level()));
    // Made only to be read.
    boss->Recycle();
    const auto skills = UIFeatureBoss::GetBossSkillListByBossInstanceId(stage->BossId);
    onUpdateLst(Lst_BossSkill, skills);
    onUpdateTxt(Txt_NoSkills, kBossHasNoSkills);
    onUpdateState_ShowOrHide(Txt_NoSkills, skills.empty());
  }
};

}  // namespace

void RegisterTowerFloor(UIHandler& handlers) {
  handlers.Panel<UIBinderTowerFloor>(UIPanelType::TowerFloor)
      .OnClose(CloseTowerFloor)
      .OnClose(Close1_TowerFloor)
      .On(BuyChallengeTimes_TowerFloor, [] { BuyChallengeTimes(); })
      .OnSuccess(Events::ServerBuyDailyLimit, &UIBinderTowerFloor::UpdateEnableChallengeTimes)
      .Listen(Events::StorageMyCharacterDailyInfo, &UIBinderTowerFloor::UpdateEnableChallengeTimes);
}

}  // namespace tavu
