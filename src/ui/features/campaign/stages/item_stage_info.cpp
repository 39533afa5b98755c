#include "ui/features/campaign/stages/item_stage_info.h"

#include <algorithm>
#include <cmath>

#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/gui/rect_transform.h"
#include "game/actors/audio/audio_manager.h"
#include "game/modes/game_root.h"
#include "game/modes/stages/stage.h"
#include "game/modes/stages/stage_manager.h"
#include "game/rules/campaign/stage_rules.h"
#include "game/rules/common/game_setting.h"
#include "game/rules/science/science_rules.h"
#include "ui/events.h"
#include "ui/features/campaign/campaign_panels.h"
#include "ui/features/campaign/stages/level_info.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

namespace Battle = UIFeatureBattle;

enum Slot {
  Img_Gray = 1,
  Img_Green = 2,
  Img_Yellow = 3,
  Img_Red = 4,
  Txt_LevelName = 5,
  Txt_LevelGold = 6,
  Txt_LevelExp = 7,
  Con_UnlockDesc = 8,
  Txt_UnlockDesc = 9,
  Con_NormalHaveChallenged = 10,
  Con_BossHaveChallenged = 11,
  Con_NormalNotChallenged = 12,
  Con_BossNotChallenged = 13,
  Img_CanChangeNearBossStage = 14,
  Img_CanNotChallengeBossStage = 15,
  Img_Pve = 16,
  Img_Maze = 17,
  Txt_mazePos = 18,
};
enum Event { LookLevelInfo_ItemStageInfo = 1, Jump_BattleMain = 2 };
constexpr std::string_view kPerMinute = "/M";
constexpr int kGoldTech = 4;
constexpr int kExpTech = 5;
/// How far the chapter map's maze pill leans out from its card's middle, away from the trail between the two columns
/// of cards: far enough that it hides none of the trail's steps, and not so far that it leaves the parchment.
constexpr float kMazePillLean = 18;
constexpr MessageId kCampaignWaits{204107};

/// The tech's bonus in percent, if it has been learnt.
std::optional<float> TechBonus(int techId) {
  const Ref<tech_info> tech = UIFeaturePersonalScience::GetTechInfoById(techId);
  if (!tech) return std::nullopt;
  const Ref<tech_level_config> level = UIFeaturePersonalScience::GetTechLevelConfigById(techId, tech->level);
  if (!level) return std::nullopt;
  return level->delta_effect;
}

/// The gold of a stage with the bonus of the pets in slots.
int StageGold(const stage_config& row) {
  double rate = 100;
  for (const Ref<pet_info>& pet : DataStorage::Instance().my_pet_info_arr) {
    if (pet->slot >= 1 && pet->gold_effect_rate > 0) rate += pet->gold_effect_rate;
  }
  return static_cast<int>(std::ceil(rate * row.gold / 100));
}

/// One campaign stage: its state, its difficulty and, for the current stage, what it earns a minute.
class UIBinderItemStageInfo final : public UIBinder {
 public:
  using UIBinder::OnStart;
  void OnStart(const AnyValue& item) override {
    SetStageRewardGold("0");
    SetStageRewardExp("0");
    SetStageDesc("");
    _StageConfig = item.Object<stage_config>();
    UpdateInfo();
  }

  void UpdateInfo() {
    if (!_StageConfig) return;
    const stage_config& row = *_StageConfig;
    const int level = row.progress;
    const auto& info = DataStorage::Instance().my_character_info;
    const int current = info ? info->progress : 0;
    SetStageName(row.name);
    for (const int slot :
         {Con_BossNotChallenged, Con_NormalNotChallenged, Con_BossHaveChallenged, Con_NormalHaveChallenged, Img_Gray,
          Img_Green, Img_Yellow, Img_Red, Img_CanChangeNearBossStage, Img_CanNotChallengeBossStage}) {
      onUpdateState(slot, UIStateType::Hide);
    }

    const bool isBigBoss = level % GameSetting::BigBossStage == 0;
    // A stage ahead of the one stood on whose boss has fallen (the player went back) reads as cleared, and the
    // furthest stage reached reads as cleared only once its boss has fallen. The stages whose boss may be fought from
    // here read as ahead, fallen or not, as their entry offers the challenge; the campaign's last, once reached, can't.
    const bool cleared = Battle::IsStageCleared(level);
    const bool ahead = !cleared || Battle::CanChallengeBoss(level);
    if (ahead && level <= Battle::GetNextBigBossStageDisPlayLevel() && level >= current) {
      if (!isBigBoss) {
        onUpdateState(Con_NormalNotChallenged, UIStateType::Show);
        constexpr Slot kColours[] = {Img_Green, Img_Yellow, Img_Red};
        const int difficulty = Battle::GetFarmDificultyStatus(level, row.power);
        if (difficulty >= 1) onUpdateState(kColours[difficulty - 1], UIStateType::Show);
      } else {
        onUpdateState(Con_BossNotChallenged, UIStateType::Show);
        onUpdateState(Img_CanChangeNearBossStage, UIStateType::Show);
      }
    } else if (Battle::GetFarmStatus(level) == 0) {
      const Slot mark = cleared ? (isBigBoss ? Con_BossHaveChallenged : Con_NormalHaveChallenged)
                                : (isBigBoss ? Con_BossNotChallenged : Con_NormalNotChallenged);
      onUpdateState(mark, UIStateType::Show);
    }

    if (level == current) {
      SetStageRewardGold(StageCell::WithBonus(StageGold(row), TechBonus(kGoldTech)));
      SetStageRewardExp(StageCell::WithBonus(row.exp, TechBonus(kExpTech)));
      SetStageDesc(row.unlock_message);
    }

    // Only the current stage's cell follows the running stage: the map's other cells keep their own names.
    if (!FollowsRunningStage()) return;
    const Ref<Stage>& stage = StageManager::Instance().CurrentStage();
    SetStageName(stage->Name);
    // The row's rates, goal and difficulty are the campaign's: a tower floor, a raid or an arena shows its name alone.
    const bool campaign = GameRoot::CurrentModeType() == GameModeType::Singleplay;
    if (!campaign) {
      for (const int slot : {Img_Green, Img_Yellow, Img_Red}) onUpdateState(slot, UIStateType::Hide);
    }
    if (stage->stageType != StageType::MazeStage) {
      if (!campaign) {
        for (const int slot : {Img_Pve, Img_Maze, Con_UnlockDesc}) onUpdateState(slot, UIStateType::Hide);
        return;
      }
      onUpdateState(Img_Pve, UIStateType::Show);
      onUpdateState(Img_Maze, UIStateType::Hide);
      // A boss ahead fought by quick march names its own stage, so the goal is that stage's, not the one left.
      const Ref<stage_config> fought =
          stage->Id == row.id ? _StageConfig : PrototypeStorage::Instance().dict_stage_config.Get(stage->Id);
      SetStageDesc(fought ? fought->unlock_message : row.unlock_message);
      return;
    }
    onUpdateState(Img_Pve, UIStateType::Hide);
    onUpdateState(Img_Maze, UIStateType::Show);
    const auto& maze = DataStorage::Instance().my_character_maze_info;
    if (const Ref<maze_map_config> map =
            maze ? PrototypeStorage::Instance().dict_maze_map_config.Get(maze->current_maze) : nullptr) {
      const int index = maze->current_index;
      const int width = std::max(map->width, 1);
      const bool lastColumn = index % width == 0;
      const int column = lastColumn ? width : index % width;
      const int line = lastColumn ? index / width : index / width + 1;
      onUpdateTxt(Txt_mazePos, FormatText("{0}({1},{2})", map->name, column, line));
    }
    onUpdateState(Con_UnlockDesc, UIStateType::Hide);
    LeanMazePillOffTrail();
  }

  /// On the chapter map the maze's pill hangs under its card, and is wider than the card, so that centred there
  /// it would hide a step of the trail that runs between the two columns of cards: it leans out to its card's side.
  /// The battle panel's card holds the pill in a row of its own, which stays as it is.
  void LeanMazePillOffTrail() const {
    const Handle<SceneObject> pill = GetObj(Img_Maze);
    const Handle<UIHolder> card = Holder();
    if (!pill || !card || pill->Parent() != &card->Object()) return;
    const Handle<SceneObject> map = card->Object().Parent();
    const gui::RectTransform* cardRect = gui::RectTransform::Of(card->Object());
    const gui::RectTransform* mapRect = map ? gui::RectTransform::Of(*map) : nullptr;
    const gui::RectTransform* pillRect = gui::RectTransform::Of(*pill);
    if (!cardRect || !mapRect || !pillRect) return;
    const auto middle = [](const gui::RectTransform& rect) {
      const auto corners = rect.WorldCorners();
      return (corners[0].x + corners[2].x) / 2;
    };
    const float side = middle(*cardRect) < middle(*mapRect) ? -1.0f : 1.0f;
    onUpdatePos(Img_Maze, {side * kMazePillLean, pillRect->AnchoredPosition().y});
  }

  void ShowOrHideMazeStageInfo(bool show) { onUpdateState_ShowOrHide(Img_Maze, show); }

  void LookLevelInfo() {
    if (!_StageConfig) return;
    // A card that names another mode's stage, as the battle panel's does during an arena or tower fight, is no way
    // into the campaign's row under it, whose Challenge that fight would only refuse: the tap is told so.
    if (FollowsRunningStage() && GameRoot::CurrentModeType() != GameModeType::Singleplay) {
      ShowTip(kCampaignWaits);
      AudioManager::Instance().PlayUISE(UISound::kRefuse);
      return;
    }
    TD::val.Set(kStageLevelKey, _StageConfig->progress);
    UIHub::LoadUI(UIPanelType::LevelInfo);
  }

  void Jump() { UIFeatureCommon::OpenFeature(UIPanelType::SelectMaze); }

  void ShowMazeInfo() {
    TD::val.Set(kMazeRuleKey, 1);
    UIHub::LoadUI(UIPanelType::Rule);
  }

  int GetDisplayerLevel() const { return _StageConfig ? _StageConfig->progress : -1; }

  Ref<stage_config> _StageConfig;

 private:
  /// The current stage's cell, which names the stage being fought.
  bool FollowsRunningStage() const {
    const auto& info = DataStorage::Instance().my_character_info;
    const int current = info ? info->progress : 0;
    return _StageConfig && StageManager::Instance().CurrentStage() && _StageConfig->progress == std::max(current, 1);
  }
  void SetStageName(const std::string& name) { onUpdateTxt(Txt_LevelName, name); }
  void SetStageDesc(const std::string& desc) {
    onUpdateState_ShowOrHide(Con_UnlockDesc, !desc.empty());
    if (!desc.empty()) onUpdateTxt(Txt_UnlockDesc, desc);
  }
  void SetStageRewardGold(const std::string& gold) { onUpdateTxt(Txt_LevelGold, gold + std::string(kPerMinute)); }
  void SetStageRewardExp(const std::string& exp) { onUpdateTxt(Txt_LevelExp, exp + std::string(kPerMinute)); }
};

}  // namespace

namespace StageCell {

std::string WithBonus(int figure, std::optional<float> percent) {
  if (!percent) return ToText(figure);
  const float bonus = static_cast<float>(figure) * (*percent / 100.0f);
  return ToText(figure) + "(+" + ToText(static_cast<int>(std::trunc(bonus))) + ")";
}

}  // namespace StageCell

void RegisterItemStageInfo(UIHandler& handlers) {
  handlers.Panel<UIBinderItemStageInfo>(UIPanelType::ItemStageInfo)
      .On(LookLevelInfo_ItemStageInfo, &UIBinderItemStageInfo::LookLevelInfo)
      .On(Jump_BattleMain, &UIBinderItemStageInfo::Jump)
      .OnSuccess(Events::ServerPetToSlot, &UIBinderItemStageInfo::UpdateInfo)
      .OnSuccess(Events::ServerPetAddStar, &UIBinderItemStageInfo::UpdateInfo)
      .OnSuccess(Events::ServerTechLevelUp, &UIBinderItemStageInfo::UpdateInfo)
      .Listen(Events::ShowOrHideMazeMenuInBattleMain, &UIBinderItemStageInfo::ShowOrHideMazeStageInfo)
      .Listen(Events::ShowMazeStageInfoInBattleMain,
              [](UIBinderItemStageInfo& cell) { cell.ShowOrHideMazeStageInfo(true); });
}

}  // namespace tavu
