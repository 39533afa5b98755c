/*
 * Shows one campaign stage and offers a single action on it: watching its cutscene, challenging
 * its boss or sweeping it. The opener leaves the stage's number in TD::val, and OnStart builds
 * from it the Stage that the other methods share. ActionAt is asked when the button is drawn and
 * again when it is pressed, so a press follows the state of that moment, not the label. Boss
 * details and sweeping are handed to other panels through TD. Inventory and level-start events
 * refresh the ticket count and the button while the panel lives.
 */
#include "ui/features/campaign/stages/level_info.h"

#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/wire/daily_buy.h"
#include "game/actors/audio/audio_manager.h"
#include "game/character/character_manager.h"
#include "game/character/monster.h"
#include "game/character/player.h"
#include "game/events.h"
#include "game/modes/game_mode_base.h"
#include "game/modes/game_root.h"
#include "game/modes/stages/stage.h"
#include "game/modes/stages/stage_manager.h"
#include "game/modes/story/cut_scene_manager.h"
#include "game/player/items/item.h"
#include "game/player/player_manager.h"
#include "game/rules/campaign/stage_rules.h"
#include "ui/features/campaign/campaign_panels.h"
#include "ui/features/campaign/stages/boss_info.h"
#include "ui/features/campaign/stages/select_sweep_num.h"
#include "ui/features/common/dialogs/select_buy_count.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

namespace Battle = UIFeatureBattle;

enum Slot {
  Txt_LevelName = 1,
  Img_BossIcon = 2,
  Txt_DropTxt = 3,
  Lst_DropItems = 4,
  Txt_SweepNumTitle = 5,
  Txt_SweepNum = 6,
  // The one action button: ShowAction relabels it, so it carries Watch and Challenge as well as
  // Sweep.
  Btn_Sweep = 7,
  Txt_DifficultyTitle = 8,
  Txt_Difficulty = 9,
  Txt_BossNameTitle = 10,
  Txt_BossName = 11,
  Btn_BossInfo = 12,
  Txt_Title = 13,
};
enum Event { Close_LevelInfo = 1, Sweep_LevelInfo = 2, OpenBossInfo_LevelInfo = 3 };

constexpr MessageId kStageTitle{13043};
constexpr MessageId kBossDetails{4413};
constexpr MessageId kBossNameTitle{4170};
constexpr MessageId kSpoils{4164};
// First of a run of four ids, to which SetDifficulty adds a value from 0 to 3. The words below run
// likewise from 4166 to 4169; 4170 is already the boss name's title.
constexpr int kDifficultyTemplates = 4702;
constexpr int kDifficultyWords = 4166;
constexpr MessageId kDifficultyWord{4165};
constexpr MessageId kWatch{10021};
constexpr MessageId kAlreadyFighting{10051};
constexpr MessageId kOnlyTheCurrentBoss{4347};
constexpr int kAlreadyFightingTipWidth = 400;

enum class Action { Watch, Challenge, Sweep, None };

/// What the action button does at that stage. Every boss from the stage stood on to its segment's end is challenged,
/// fallen or not: for a player gone back, a fallen boss's win pays nothing more but leads on. A stage is swept only
/// once its boss has fallen, since a sweep pays the boss's spoils, so the furthest stage reached is not swept from
/// behind it.
Action ActionAt(int level) {
  // The order matters: a cutscene comes before a challenge, and a challenge before a sweep, so a
  // fallen boss that may still be fought reads as Challenge although its stage is cleared.
  if (Battle::HasStageCutScene(level)) return Action::Watch;
  if (Battle::CanChallengeBoss(level)) return Action::Challenge;
  return Battle::IsStageCleared(level) && Battle::GetFarmStatus(level) == 0 ? Action::Sweep : Action::None;
}

/// A campaign stage: its boss, spoils and difficulty, and the one thing that can be done there now.
class UIBinderLevelInfo final : public ClosableBinder {
 public:
  void OnStart() override {
    onUpdateTxt(Txt_Title, kStageTitle);
    // Opened without a stage number, the panel shows its title alone; stage_ stays null and the
    // methods that need it return early.
    if (!TD::val.Contains(kStageLevelKey)) return;
    onUpdateName(Btn_BossInfo, kBossDetails);
    onUpdateTxt(Txt_SweepNumTitle, Messages::kTicketsHeld);
    onUpdateTxt(Txt_BossNameTitle, kBossNameTitle);
    const Ref<Player> player = PlayerManager::LocalPlayer();
    const int displayLevel = TD::val.Take(kStageLevelKey);
    // Without a local player the stage is made for rebirth level 0.
    stage_ = StageManager::CreateStage(StageType::SingleplayStage, player ? player->RebirthLevel() : 0, displayLevel);
    if (!stage_) return;

    onUpdateTxt(Txt_LevelName, stage_->Name);
    UpdateButtonStatus();
    onUpdateTxt(Txt_DropTxt, kSpoils);
    // A boss that can't be made leaves only its icon and name unset; tickets, spoils and
    // difficulty are still filled in below.
    if (const Ref<Monster> boss = CharacterManager::CreateBoss(stage_->BossId)) {
      onUpdateImg(Img_BossIcon, boss->IconName);
      onUpdateTxt(Txt_BossName, boss->Name);
      // Made only to be read: back to the pool at once.
      boss->Recycle();
    }
    UpdateSweepNum();
    onUpdateLst(Lst_DropItems, stage_->LootItems);
    SetDifficulty(Battle::GetFarmDificultyStatus(stage_->DisplayLevel, stage_->SuggestPower));
  }

  // Also runs on each GameLevelStart, since a new level can change what ActionAt answers. The
  // event may arrive when OnStart stopped before making a stage, hence the check.
  void UpdateButtonStatus() {
    if (!stage_) return;
    switch (ActionAt(stage_->DisplayLevel)) {
      case Action::Watch:
        return ShowAction(kWatch);
      case Action::Challenge:
        return ShowAction(Messages::kChallenge);
      case Action::Sweep:
        return ShowAction(Messages::kSweep);
      case Action::None:
        return onUpdateState(Btn_Sweep, UIStateType::Hide);
    }
  }

  void UpdateSweepNum() {
    // Kept as well as shown: Sweep chooses its panel by this figure, so it must be renewed when
    // the inventory changes.
    sweepNum_ = Battle::SweepTicketsHeld();
    onUpdateTxt(Txt_SweepNum, sweepNum_);
  }

  void FightBossOrSweep() {
    if (!stage_) return;
    switch (ActionAt(stage_->DisplayLevel)) {
      case Action::Watch:
        if (CutSceneManager* const cutscenes = CutSceneManager::Instance()) {
          cutscenes->PlayCutscene(Battle::GetStageCutSceneId(stage_->DisplayLevel));
        }
        // The panels close even when there is no cutscene manager to play anything.
        return CloseStagePanels();
      case Action::Challenge:
        return ChallengeBoss();
      case Action::Sweep:
        return Sweep();
      case Action::None:
        return;
    }
  }

  void ShowBossInfo() {
    if (!stage_) return;
    // Set before loading, as the boss panel takes the stage in its OnStart.
    TD::obj.Set(kBossStageKey, stage_);
    UIHub::LoadUI(UIPanelType::BossInfo);
  }

 private:
  void ShowAction(MessageId label) {
    onUpdateName(Btn_Sweep, label);
    onUpdateState(Btn_Sweep, UIStateType::Show);
  }

  void SetDifficulty(int value) {
    difficulty_ = value;
    // Outside 0 to 3 the sum would land on unrelated messages, so both texts stay as they are. For
    // 2, pattern 4704 is filled once with word 4168 for the title and once with the general word
    // 4165.
    if (value < 0 || value > 3) return;
    const std::string pattern = DataParserHelper::getMessage(kDifficultyTemplates + value);
    onUpdateTxt(Txt_DifficultyTitle, Replace(pattern, "%str%", DataParserHelper::getMessage(kDifficultyWords + value)));
    onUpdateTxt(Txt_Difficulty, Replace(pattern, "%str%", DataParserHelper::getMessage(kDifficultyWord)));
  }

  // Expects stage_ to be set, which FightBossOrSweep has checked. The panels close only if the
  // fight really starts; each refusal leaves them open.
  void ChallengeBoss() {
    const auto& info = DataStorage::Instance().my_character_info;
    // Without character info no stage counts as the current one, so the challenge then depends on
    // the buff.
    const bool isCurrent = info && stage_->DisplayLevel == info->progress;
    if (!isCurrent && !Battle::HasChallengeAheadBuff()) {
      UIHub::LoadCheckDialog_Notify(DataParserHelper::getMessage(kOnlyTheCurrentBoss), UIHub::ConfirmButton());
      return;
    }
    StageManager& stages = StageManager::Instance();
    const Handle<GameModeBase> mode = GameRoot::CurrentGameMode();
    // Standing on the same stage is not enough: the mode must also be fighting the boss. Farming
    // that stage therefore doesn't block the challenge.
    if (stages.CurrentStage() && stages.CurrentStage()->StageLevel == stage_->StageLevel && mode &&
        mode->IsFightBoss()) {
      return Refuse(kAlreadyFighting);
    }
    if (!stages.ChallengeBoss(GameModeType::Singleplay, stage_->StageLevel)) return Refuse(Messages::kFightUnderWay);
    CloseStagePanels();
  }

  static void Refuse(MessageId why) {
    UIHudText_ValsChangeTip::Instance().Show(DataParserHelper::getMessage(why), "", kAlreadyFightingTipWidth);
    AudioManager::Instance().PlayUISE(UISound::kRefuse);
  }

  void Sweep() {
    // With no ticket the tap leads to buying some, and with one or more to choosing how many
    // sweeps. Each branch sets its key before the panel that it is meant for loads.
    if (sweepNum_ < 1) {
      TD::val.Set(kBuyKindKey, static_cast<int>(ENUM_DAILY_BUY_DAILY_BUY_FARM_BOSS));
      UIHub::LoadUI(UIPanelType::SelectBuyCount);
    } else {
      TD::val.Set(kSweepStageKey, stage_->Id);
      UIHub::LoadUI(UIPanelType::SelectSweepNum);
    }
  }

  // Closes PVEMain along with this panel, so that neither stays over the fight or the cutscene.
  static void CloseStagePanels() {
    UIHub::CloseUI(UIPanelType::LevelInfo);
    UIHub::CloseUI(UIPanelType::PVEMain);
  }

  // Null until OnStart has made it, so the public methods that use it check it first.
  Ref<Stage> stage_;
  int sweepNum_ = 0;
  int difficulty_ = 0;
};

}  // namespace

void RegisterLevelInfo(UIHandler& handlers) {
  handlers.Panel<UIBinderLevelInfo>(UIPanelType::LevelInfo)
      .OnClose(Close_LevelInfo)
      .On(Sweep_LevelInfo, &UIBinderLevelInfo::FightBossOrSweep)
      .On(OpenBossInfo_LevelInfo, &UIBinderLevelInfo::ShowBossInfo)
      .Listen(Events::GameInventoryUpdated, &UIBinderLevelInfo::UpdateSweepNum)
      .Listen(Events::GameLevelStart, &UIBinderLevelInfo::UpdateButtonStatus);
}

}  // namespace tavu
