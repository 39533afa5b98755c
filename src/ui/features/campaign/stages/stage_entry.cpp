/*
 * Runs two panels: one shows a campaign stage with a single action button, the other picks how
 * often to sweep it. The first builds its stage from the level left in TD::val and keeps it for
 * its button handlers. A sweep leads on to the second panel, or to the buying panel when no ticket
 * is held, and the value the next panel needs is put into TD::val before it is loaded. Inventory
 * and level start events refresh the ticket count and the button of the stage panel.
 */
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/wire/daily_buy.h"
#include "game/actors/audio/audio_manager.h"
#include "game/character/character_manager.h"
#include "game/character/monster.h"
#include "game/character/player.h"
#include "game/modes/game_mode_base.h"
#include "game/modes/game_root.h"
#include "game/modes/stages/stage.h"
#include "game/modes/stages/stage_manager.h"
#include "game/modes/story/cut_scene_manager.h"
#include "game/player/items/inventory_manager.h"
#include "game/player/items/item.h"
#include "game/player/player_manager.h"
#include "game/rules/campaign/stage_rules.h"
#include "protocol/requests.h"
#include "shell/time_manager.h"
#include "ui/features/campaign/campaign_panels.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

namespace Battle = UIFeatureBattle;

// Only the first value is given and the rest count up from it, so Btn_Sweep is 7 and Txt_Title is
// 13. An entry put in the middle shifts all those after it.
enum LevelInfoSlot {
  Txt_LevelName = 1,
  Img_BossIcon,
  Txt_DropTxt,
  Lst_DropItems,
  Txt_SweepNumTitle,
  Txt_SweepNum,
  Btn_Sweep,
  Txt_DifficultyTitle,
  Txt_Difficulty,
  Txt_BossNameTitle,
  Txt_BossName,
  Btn_BossInfo,
  Txt_Title,
};
enum LevelInfoEvent { Close_LevelInfo = 1, Sweep_LevelInfo, OpenBossInfo_LevelInfo };

enum SelectSweepNumSlot {
  Txt_SweepTxt = 1,
  Txt_ChosenNum,
  Txt_LeftNum,
  Btn_DoSweep,
  Txt_LeftNumTitle,
  Txt_SweepTitle,
};
enum SelectSweepNumEvent {
  Add_SelectSweepNum = 1,
  DoSweeps_SelectSweepNum,
  Reduce_SelectSweepNum,
  Close_SelectSweepNum
};

constexpr std::string_view kStageLevelKey = "SinglePlayerStage_StageLevel";
constexpr std::string_view kSweepStageKey = "SweepStage_SelectSweepNum";
constexpr std::string_view kBuyKindKey = "SelectBuyCount_EnumDefine";
constexpr std::string_view kBossStageKey = "BossId_LevelInfo";
constexpr int kSweepTicket = 390001;

constexpr MessageId kStageTitle{13043};
constexpr MessageId kBossDetails{4413};
constexpr MessageId kTicketsHeld{4157};
constexpr MessageId kBossNameTitle{4170};
constexpr MessageId kSpoils{4164};
// First of four consecutive ids, one for each difficulty from 0 to 3. Difficulty 2 reads 4704.
constexpr int kDifficultyTemplates = 4702;
// Also the first of four: difficulty 2 reads 4168. The run ends at 4169, right before
// kBossNameTitle.
constexpr int kDifficultyWords = 4166;
constexpr MessageId kDifficultyWord{4165};
constexpr MessageId kWatch{10021};
constexpr MessageId kChallenge{4162};
constexpr MessageId kSweep{4156};
constexpr MessageId kAlreadyFighting{10051};
constexpr MessageId kOnlyTheCurrentBoss{4347};
constexpr MessageId kSweepQuestion{4155};
constexpr MessageId kSweepTitle{13045};
constexpr int kAlreadyFightingTipWidth = 400;
constexpr double kHoldStepMilliseconds = 100;

// The number is the Stack of the first item found. No player and no such item both count as 0.
int SweepTicketsHeld() {
  const Ref<Player> player = PlayerManager::LocalPlayer();
  if (!player) return 0;
  const std::vector<Ref<Item>> tickets = player->InventoryMgr().GetItemById(kSweepTicket);
  return tickets.empty() ? 0 : tickets.front()->Stack;
}

/// A campaign stage: its boss, spoils and difficulty, and the one thing that can be done there now.
class UIBinderLevelInfo final : public UIBinder {
 public:
  void OnStart() override {
    onUpdateTxt(Txt_Title, kStageTitle);
    // Without a level the panel shows just its title. stage_ then stays null, which the button
    // handlers test before they act.
    if (!TD::val.Contains(kStageLevelKey)) return;
    onUpdateName(Btn_BossInfo, kBossDetails);
    onUpdateTxt(Txt_SweepNumTitle, kTicketsHeld);
    onUpdateTxt(Txt_BossNameTitle, kBossNameTitle);
    const Ref<Player> player = PlayerManager::LocalPlayer();
    const int displayLevel = TD::val.Take(kStageLevelKey);
    // A missing player counts as rebirth level 0. No stage may come back, and the setup then ends
    // with stage_ null.
    stage_ = StageManager::CreateStage(StageType::SingleplayStage, player ? player->RebirthLevel() : 0, displayLevel);
    if (!stage_) return;

    onUpdateTxt(Txt_LevelName, stage_->Name);
    UpdateButtonStatus();
    onUpdateTxt(Txt_DropTxt, kSpoils);
    if (const Ref<Monster> boss = CharacterManager::CreateBoss(stage_->BossId)) {
      // The icon and the name have to be read before Recycle, since the pool may then give the
      // monster to another user.
      onUpdateImg(Img_BossIcon, boss->IconName);
      onUpdateTxt(Txt_BossName, boss->Name);
      // Made only to be read: back to the pool at once.
      boss->Recycle();
    }
    UpdateSweepNum();
    onUpdateLst(Lst_DropItems, stage_->LootItems);
    SetDifficulty(Battle::GetFarmDificultyStatus(stage_->DisplayLevel, stage_->SuggestPower));
  }

  void OnBtnClose() override { Close(); }

  // The order settles which label wins when several conditions hold: watching comes before
  // challenging, and challenging before sweeping. If none holds, the button is hidden. This also
  // runs on the level start event, so it must cope with a panel that has no stage.
  void UpdateButtonStatus() {
    if (!stage_) return;
    const int level = stage_->DisplayLevel;
    if (Battle::HasStageCutScene(level)) {
      ShowAction(kWatch);
    } else if (Battle::CanChallengeBoss(level)) {
      ShowAction(kChallenge);
    } else if (Battle::GetFarmStatus(level) == 0) {
      ShowAction(kSweep);
    } else {
      onUpdateState(Btn_Sweep, UIStateType::Hide);
    }
  }

  void UpdateSweepNum() {
    sweepNum_ = SweepTicketsHeld();
    onUpdateTxt(Txt_SweepNum, sweepNum_);
  }

  // Asks for the conditions again at the press and does not go by the label, so a change since the
  // last UpdateButtonStatus still counts.
  void FightBossOrSweep() {
    if (!stage_) return;
    const int level = stage_->DisplayLevel;
    if (Battle::HasStageCutScene(level) && Battle::HasChallengeAheadBuff()) {
      if (CutSceneManager* const cutscenes = CutSceneManager::Instance()) {
        cutscenes->PlayCutscene(Battle::GetStageCutSceneId(level));
      }
      CloseStagePanels();
    } else if (Battle::CanChallengeBoss(level)) {
      ChallengeBoss();
    } else if (Battle::GetFarmStatus(level) == 0) {
      Sweep();
    }
  }

  void ShowBossInfo() {
    if (!stage_) return;
    // Set before LoadUI, so the stage is in place by the time the boss panel opens.
    TD::obj.Set(kBossStageKey, stage_);
    UIHub::LoadUI(UIPanelType::BossInfo);
  }

 private:
  void ShowAction(MessageId label) {
    onUpdateName(Btn_Sweep, label);
    onUpdateState(Btn_Sweep, UIStateType::Show);
  }

  // A value outside 0 to 3 is stored but leaves both texts alone, because there are just four
  // templates. One template is filled twice: for value 1, template 4703 takes word 4167 for the
  // title and the fixed word 4165 for the other text.
  void SetDifficulty(int value) {
    difficulty_ = value;
    if (value < 0 || value > 3) return;
    const std::string pattern = DataParserHelper::getMessage(kDifficultyTemplates + value);
    onUpdateTxt(Txt_DifficultyTitle, Replace(pattern, "%str%", DataParserHelper::getMessage(kDifficultyWords + value)));
    onUpdateTxt(Txt_Difficulty, Replace(pattern, "%str%", DataParserHelper::getMessage(kDifficultyWord)));
  }

  void ChallengeBoss() {
    const auto& info = DataStorage::Instance().my_character_info;
    // Missing character info counts as not current, so only the buff can let the challenge through
    // then.
    const bool isCurrent = info && stage_->DisplayLevel == info->progress;
    if (!isCurrent && !Battle::HasChallengeAheadBuff()) {
      UIHub::LoadCheckDialog_Notify(DataParserHelper::getMessage(kOnlyTheCurrentBoss), UIHub::ConfirmButton());
      return;
    }
    StageManager& stages = StageManager::Instance();
    const Handle<GameModeBase> mode = GameRoot::CurrentGameMode();
    // Refuses to start the boss fight the player is already in: the current stage has the same
    // StageLevel and the mode reports a boss fight. There may be no stage or no mode, so both are
    // tested before they are used. The test above compares DisplayLevel with the progress, whereas
    // this one and the challenge itself go by StageLevel.
    if (stages.CurrentStage() && stages.CurrentStage()->StageLevel == stage_->StageLevel && mode &&
        mode->IsFightBoss()) {
      UIHudText_ValsChangeTip::Instance().Show(DataParserHelper::getMessage(kAlreadyFighting), "",
                                               kAlreadyFightingTipWidth);
      AudioManager::Instance().PlayUISE(UISound::kRefuse);
      return;
    }
    stages.ChallengeBoss(GameModeType::Singleplay, stage_->StageLevel);
    CloseStagePanels();
  }

  // Goes by sweepNum_ as OnStart or the last inventory event left it: 0 opens the buying panel, 1
  // or more the count panel. In both cases the value is stored before LoadUI, so the opened panel
  // can find it.
  void Sweep() {
    if (sweepNum_ < 1) {
      TD::val.Set(kBuyKindKey, static_cast<int>(ENUM_DAILY_BUY_DAILY_BUY_FARM_BOSS));
      UIHub::LoadUI(UIPanelType::SelectBuyCount);
    } else {
      // This is the stage's Id and neither of its levels, because DoSweep passes it on to FarmBoss
      // as the stage id.
      TD::val.Set(kSweepStageKey, stage_->Id);
      UIHub::LoadUI(UIPanelType::SelectSweepNum);
    }
  }

  static void CloseStagePanels() {
    UIHub::CloseUI(UIPanelType::LevelInfo);
    UIHub::CloseUI(UIPanelType::PVEMain);
  }

  // Null until OnStart has built a stage.
  Ref<Stage> stage_;
  int sweepNum_ = 0;
  int difficulty_ = 0;
};

/// How many times to sweep a stage, up to the tickets held. Holding + or - steps every 100 ms.
class UIBinderSelectSweepNum final : public UIBinder {
 public:
  void OnStart() override {
    onUpdateTxt(Txt_SweepTitle, kSweepTitle);
    onUpdateTxt(Txt_SweepTxt, kSweepQuestion);
    onUpdateTxt(Txt_LeftNumTitle, kTicketsHeld);
    SetSweepNum(1);
    onUpdateName(Btn_DoSweep, kSweep);
    // The clock starts on opening and a hold does not restart it. A hold that begins more than 100
    // ms after the last step therefore steps at the next OnUpdate.
    lastAddOrReduceTime_ = TimeManager::Now();
    startAddFlag_ = startReduceFlag_ = false;
    maxSweepNum_ = SweepTicketsHeld();
    onUpdateTxt(Txt_LeftNum, maxSweepNum_);
  }

  void OnBtnClose() override { Close(); }

  // Both directions share one clock. If both flags were set, the add would take the step and
  // restart the wait, and the reduce would find it not yet over.
  void OnUpdate() override {
    if (startAddFlag_ && StepIsDue()) AddSweepNum();
    if (startReduceFlag_ && StepIsDue()) ReduceSweepNum();
  }

  // Stays within the tickets held, so a long hold may run on at the limit: with 3 tickets, 2
  // becomes 3 and 3 stays 3.
  void AddSweepNum() { SetSweepNum(sweepNum_ < maxSweepNum_ ? sweepNum_ + 1 : maxSweepNum_); }
  void ReduceSweepNum() { SetSweepNum(sweepNum_ >= 2 ? sweepNum_ - 1 : 1); }

  void StartToAddSweepNum() { startAddFlag_ = true; }
  void EndToAddSweepNum() { startAddFlag_ = false; }
  void StartToReduceSweepNum() { startReduceFlag_ = true; }
  void EndToReduceSweepNum() { startReduceFlag_ = false; }

  void OnAdd(Btn_EvtTyp phase) {
    OnStep(phase, &UIBinderSelectSweepNum::StartToAddSweepNum, &UIBinderSelectSweepNum::EndToAddSweepNum,
           &UIBinderSelectSweepNum::AddSweepNum);
  }
  void OnReduce(Btn_EvtTyp phase) {
    OnStep(phase, &UIBinderSelectSweepNum::StartToReduceSweepNum, &UIBinderSelectSweepNum::EndToReduceSweepNum,
           &UIBinderSelectSweepNum::ReduceSweepNum);
  }

  void DoSweep() {
    // With no stage id stored, nothing is sent and the panel stays open.
    if (!TD::val.Contains(kSweepStageKey)) return;
    const int stageId = TD::val.Take(kSweepStageKey);
    Protocol_character::FarmBoss(stageId, sweepNum_);
    UIHub::CloseUI(UIPanelType::SelectSweepNum);
  }

 private:
  void SetSweepNum(int value) {
    sweepNum_ = value;
    onUpdateTxt(Txt_ChosenNum, value);
  }

  /// Restarts the wait when it has passed.
  bool StepIsDue() {
    const DateTime now = TimeManager::Now();
    // Exactly 100 ms is not yet enough. A slow frame gives one step and not several: after 350 ms
    // the count moves by one, and the wait starts again from now with the rest dropped.
    if ((now - lastAddOrReduceTime_).TotalMilliseconds() <= kHoldStepMilliseconds) return false;
    lastAddOrReduceTime_ = now;
    return true;
  }

  using Step = void (UIBinderSelectSweepNum::*)();
  /// A hold steps in `OnUpdate`, a click at once.
  void OnStep(Btn_EvtTyp phase, Step start, Step end, Step step) {
    // Sliding off the button ends a hold just as a release does. Otherwise the flag would stay set
    // and OnUpdate would go on stepping. Other phases do nothing.
    if (phase == Btn_EvtTyp::LongPress_MouseDown) {
      (this->*start)();
    } else if (phase == Btn_EvtTyp::LongPress_MouseUp || phase == Btn_EvtTyp::LongPress_MouseOutside) {
      (this->*end)();
    } else if (phase == Btn_EvtTyp::NormalClick) {
      (this->*step)();
    }
  }

  int sweepNum_ = 0;
  int maxSweepNum_ = 0;
  DateTime lastAddOrReduceTime_;
  bool startAddFlag_ = false;
  bool startReduceFlag_ = false;
};

}  // namespace

void RegisterStageEntry(UIHandler& handlers) {
  // The inventory event keeps sweepNum_ current, so tickets gained while the panel is open change
  // both the number shown and the panel that Sweep opens.
  handlers.Panel<UIBinderLevelInfo>(UIPanelType::LevelInfo)
      .OnClose(Close_LevelInfo)
      .On(Sweep_LevelInfo, &UIBinderLevelInfo::FightBossOrSweep)
      .On(OpenBossInfo_LevelInfo, &UIBinderLevelInfo::ShowBossInfo)
      .Listen("game_inventory_updated", &UIBinderLevelInfo::UpdateSweepNum)
      .Listen("game_level_start", &UIBinderLevelInfo::UpdateButtonStatus);
  // OnAdd and OnReduce receive the phase of the press, which lets one event serve both a click and
  // a hold.
  handlers.Panel<UIBinderSelectSweepNum>(UIPanelType::SelectSweepNum)
      .On(Add_SelectSweepNum, &UIBinderSelectSweepNum::OnAdd)
      .On(DoSweeps_SelectSweepNum, &UIBinderSelectSweepNum::DoSweep)
      .On(Reduce_SelectSweepNum, &UIBinderSelectSweepNum::OnReduce)
      .OnClose(Close_SelectSweepNum);
}

}  // namespace tavu
