/*
 * Drives the battle screen's main panel, above all the offer to fight the stage's boss. `OnStart`
 * fills in the captions and hides what isn't needed yet, and `OnUpdate` refreshes the moving
 * parts. An ordinary single-player battle starts a timer, which then offers either the boss button
 * or a due cutscene; a click on the cutscene brings the boss button back. `SetFightBossBtnActive`
 * cancels that timer whenever it is called, so boss battles, other modes and the end of a game
 * withdraw a pending offer too.
 */
#include "ui/features/battle/main/battle_main.h"

#include "data/conditions/message_ids.h"
#include "data/game_variant.h"
#include "data/wire/system_unlock.h"
#include "engine/platform/input.h"
#include "game/actors/audio/audio_manager.h"
#include "game/modes/battle_manager.h"
#include "game/modes/game_mode_arena.h"
#include "game/modes/game_mode_singleplay.h"
#include "game/modes/game_root.h"
#include "game/modes/story/cut_scene_manager.h"
#include "game/rules/common/quest_text.h"
#include "game/rules/guide_state.h"
#include "net/socket_manager.h"
#include "protocol/requests.h"
#include "shell/time_watcher.h"
#include "shell/while_alive.h"
#include "ui/features/battle/battle_keys.h"
#include "ui/features/battle/battle_support.h"
#include "ui/features/common/helpers/awards.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/lobby/lobby_scene.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/modules/hud/vals_change_tip.h"
#include "ui/widgets/ui_state_animator.h"

namespace tavu {
namespace {

constexpr MessageId kStory{4617};
constexpr MessageId kCampaignOver{10001};
constexpr MessageId kMazeResources{13180}, kMaze{13181}, kTimeRush{9308};
constexpr MessageId kEvents{10828}, kOffers{10829}, kPlunderLog{10139}, kDefence{10107}, kSpeed{10041};
constexpr MessageId kSweep{9227};
constexpr char kFightBossTimer[] = "ui_battle_fightBossButton";
// The guide whose completion stops `DoChallengeGuide`.
constexpr int kFightBossGuide = 8;
constexpr int kDefeatTipWidth = 400;

// Both progress values must reach the last stage before the campaign counts as over: with a last
// stage of 100, values of 100 and 99 still leave stages.
bool HasStagesLeft() {
  const DataStorage& store = DataStorage::Instance();
  const int last = PrototypeStorage::Instance().s_battle_setting->max_stage_level;
  return store.my_character_statistic_info->stage_progress < last || store.my_character_info->progress < last;
}

}  // namespace

void UIBinderBattleMain::OnStart() {
  onUpdateName(Btn_MazeResources, kMazeResources);
  onUpdateName(Btn_MazeMap, kMaze);
  onUpdateTxt(Txt_SmallMapCaption, kMaze);
  onUpdateTxt(Txt_MeltingTitle, kTimeRush);
  onUpdateTxt(Txt_ToBattle, Messages::kToBattle);
  onUpdateTxt(Txt_Events, kEvents);
  onUpdateTxt(Txt_Offers, kOffers);
  StartMazeMenu();
  for (const Slot slot : {Lst_Preparing, Obj_Timer, Obj_NextStage, Obj_BuffDetail, Obj_MeltingCopy})
    onUpdateState_ShowOrHide(slot, false);
  onUpdateName(Btn_FightRecord, kPlunderLog);
  onUpdateName(Btn_Defensive, kDefence);
  onUpdateTxt(Txt_SpeedCaption, kSpeed);
  ServerUpdateSkillSlots();
  UpdateStageInfo();
  // Takes effect whatever `isFightBossBtnActive_` holds, because `inited_` is still false here.
  SetFightBossBtnActive(false, true);
  if (HasStagesLeft()) {
    onUpdateName(Btn_FightBoss, Messages::kFightBoss);
  } else {
    onUpdateTxt(Txt_CampaignOver, kCampaignOver);
  }
  onUpdateName(Btn_Cutscene, kStory);
  onUpdateName(Btn_SweepAll, kSweep);
  StartChat();
  UIFeatureUnlock::AddBesideName(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MAZE_DEFENCE, insID, Obj_DefensiveLock,
                                 Txt_DefensiveLock);
  UIFeatureUnlock::AddBesideName(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MAZE_FARM, insID, Obj_SweepLock, Txt_SweepLock);
  UpdateStageBuff();
  // A panel that opens in the maze of a game that starts on the ground takes the player back there.
  if (const Handle<GameModeBase> start = GameRoot::DefaultGameMode();
      !start || start->ModeType() != GameModeType::MazeAdventure) {
    // Also reached when there is no default mode at all.
    LeaveMaze();
  }
  ShowSinglePlayMenu();
  UpdateGameSpeedUI();
  ShowShortcuts();
  if (GameManager::IsMajia()) {
    // The maze is drawn from the server's rooms alone, so none of an earlier visit may linger.
    DataStorage::Instance().dict_maze_room_info.Clear();
    Protocol_character::MazeGetInfo();
  }
  // From here on `SetFightBossBtnActive` skips calls that change nothing, so this has to follow
  // the first call above.
  inited_ = true;
}

void UIBinderBattleMain::OnUpdate() {
  UIScene_Lobby::Instance().CheckGuide4EquipSkill();
  const std::vector<Touch>& touches = input::Touches();
  // Hides the detail when the first finger lifts; other fingers don't count.
  if (buffDetailShown_ && !touches.empty() && touches.front().phase == TouchPhase::Ended) HideBuffOrDeBuffDetail();
  if (updateFightTime_) UpdateNotifyTime();
  UpdateMelthingCopyStageInfo();
  if (showMazeMenu_) UpdatemazeMoveCoolDown();
  KeepChatClearOfLesson();
  KeepSidesClearOfLesson();
  KeepChatListPlaced();
  KeepBlessingUnderPages();
}

void UIBinderBattleMain::OnEnd() {
  gameSpeed_ = -1;
  // An offer still waiting must not come up after the panel has ended.
  TimeWatcher::Instance().RemoveWatcher(kFightBossTimer);
  EndChat();
  EndMazeMenu();
  SocketManager::Instance().Close(true);
}

void UIBinderBattleMain::SetFightBossBtnActive(bool isActive, bool HideCutscene) {
  // Even when nothing changes: a hidden button may be about to be shown.
  TimeWatcher::Instance().RemoveWatcher(kFightBossTimer);
  // A skipped call leaves the cutscene button as it was, so callers that need it hidden do that
  // themselves.
  if (inited_ && isActive == isFightBossBtnActive_) return;
  isFightBossBtnActive_ = isActive;
  // `HideCutscene` matters only while hiding the boss button; with `isActive` true it has no
  // effect.
  if (!isActive && HideCutscene) onUpdateState(Btn_Cutscene, UIStateType::Hide);
  onUpdateState_ShowOrHide(Btn_FightBoss, isActive);
  onUpdateState_ShowOrHide(Obj_BossWords, isActive);
  onUpdateState(Obj_StagesLeft, HasStagesLeft() ? UIStateType::Show : UIStateType::Hide);
  // The boss of a finished campaign's last stage can't be fought: its words don't call the player to battle.
  onUpdateState_ShowOrHide(Txt_ToBattle, HasStagesLeft());
  if (!isActive) return;
  DescribeBoss();
  // After the last stage the button is still shown, but can't be pressed.
  onUpdateEnabled(Btn_FightBoss, HasStagesLeft());
  DoChallengeGuide();
}

void UIBinderBattleMain::DoChallengeGuide() const {
  const Handle<Module_Guide> guide = Module_Guide::Instance();
  // Runs each time the button appears, until the guide has been completed.
  if (!isFightBossBtnActive_ || !guide || guide->CheckHasComplete(kFightBossGuide)) return;
  guide->CheckEnterPanel(UIPanelType::BattleMain);
  guide->TriggerEvt("Guide_BattleMain_FightBoss");
}

void UIBinderBattleMain::OnBattleBeginCallback(const GameBattleEventArgs& args) {
  // Only an ordinary single-player battle, with no boss challenge coming next, goes on to the
  // timer.
  if (args.IsBoss || GameRoot::CurrentModeType() != GameModeType::Singleplay ||
      BattleManager::Instance().NextGameMode == GameModeType::ChallengeBoss) {
    SetFightBossBtnActive(false, true);
    // Needed besides the call above, which returns early if the boss button was already hidden.
    onUpdateState(Btn_Cutscene, UIStateType::Hide);
    if (GameRoot::CurrentModeType() != GameModeType::TimeRushDungeon) return;
    onUpdateState_ShowOrHide(Obj_MeltingCopy, true);
    // Without the key, or without a row for it, the stage from before is kept.
    if (TD::val.Contains(kMeltingChallengeKey)) {
      const auto row = PrototypeStorage::Instance().dict_melting_stage_config.Get(TD::val.Get(kMeltingChallengeKey));
      if (row) MelthingCopystage = row;
    }
    return UpdateMelthingCopyStageInfo();
  }
  TimeWatcher& timers = TimeWatcher::Instance();
  // Removing the old timer first restarts the wait, so a battle that begins during the delay gets
  // the full delay again.
  timers.RemoveWatcher(kFightBossTimer);
  timers.AddWatcher(kFightBossTimer, kFightBossDelayMs, false,
                    WhileAlive(this, &UIBinderBattleMain::OfferBossOrCutscene), true);
}

void UIBinderBattleMain::OfferBossOrCutscene() {
  if (!CutSceneManager::Instance()) return;
  const bool storyDue = UIFeatureCommon::HaveNewCutScene();
  // A due story gives (false, false) and no story gives (true, true), so just one of the two
  // buttons is offered.
  SetFightBossBtnActive(!storyDue, !storyDue);
  // Set explicitly, since the call above doesn't touch the cutscene button in either case.
  onUpdateState(Btn_Cutscene, storyDue ? UIStateType::Show : UIStateType::Hide);
}

void UIBinderBattleMain::OnClickFightBoss() {
  AdvanceGuide("BattleMain", "ButtonFightBoss");
  GameModeSingleplay::Instance().FightBoss();
  // Hides the button at once, without waiting for the boss battle's begin callback.
  SetFightBossBtnActive(false, true);
  AnnounceStageBuff();
  AudioManager::Instance().PlayUISESkipDef("event:/ui/ui_sound_2017_09_25/UI_29_tongyong_zhandou");
}

void UIBinderBattleMain::OnClickCutscene() {
  GameModeSingleplay::Instance().TriggerOnLevelStartCutscene();
  // The next call shows the boss button and so wouldn't hide this one.
  onUpdateState(Btn_Cutscene, UIStateType::Hide);
  SetFightBossBtnActive(true, true);
}

void UIBinderBattleMain::ShowSinglePlayMenu() {
  ShowAutoShowUI();
  // Returns before the flag is set, so a first call from the maze doesn't use up the one set-up of
  // the menu.
  if (isMaze_ || haveInitSingleMenu_ || GameRoot::CurrentModeType() == GameModeType::MazeAdventure) return;
  haveInitSingleMenu_ = true;
  for (const Slot slot : {Obj_SkillMenu, Obj_LeftMenu}) onUpdateState_ShowOrHide(slot, true);
  for (const Slot slot : {Obj_MazeFightMenu, Obj_MazeInterface}) onUpdateState_ShowOrHide(slot, false);
  onUpdateState_ShowOrHide(Obj_SinglePlayMenu, true);
  // A locked chat hides both the strip and the button that would reopen it.
  if (!chatIsLocked_) return Show_ShortChat();
  onUpdateState_ShowOrHide(Obj_ChatStrip, false);
  onUpdateState_ShowOrHide(Btn_ChatReopen, false);
}

void UIBinderBattleMain::ShowAutoShowUI() {
  // Stores true and tests the old value, so everything below runs once for this panel.
  if (std::exchange(haveShowAutoShowUI_, true)) return;
  ShowStartingNotices();
  const bool hasSignIn = UIHandler::Instance().Panels().contains(UIPanelType::SevenDaySign);
  if (hasSignIn && !GameManager::IsMajia() && UIFeatureCommon::CheckHave7DaysGiftsCanGet()) {
    // The sign-in panel takes precedence: the welcome guide isn't triggered here when it opens.
    UIHub::LoadUI(UIPanelType::SevenDaySign);
  } else if (const auto guide = Module_Guide::Instance(); guide && !guide->CheckHasComplete(kWelcomeGuide)) {
    guide->TriggerEvt("Guide_BattleMain_Welcome");
  }
}

void UIBinderBattleMain::OnGameOverCallback() {
  // Also cancels the timer, so a battle that ends within the delay never leads to an offer.
  SetFightBossBtnActive(false, true);
  ShowOrHideNotifyTime(false);
  switch (GameRoot::CurrentModeType()) {
    case GameModeType::GuildRaid:
      // Missing progress, or progress of "1", brings no award.
      if (const Ref<std::string> progress = TD::Object<std::string>(kRaidProgressKey); progress && *progress != "1") {
        UIFeatureCommon::ShowGuildBattleAward();
      }
      break;
    case GameModeType::TimeRushDungeon:
      // The next dungeon battle would otherwise find this challenge's key again.
      TD::val.Remove(kMeltingChallengeKey);
      onUpdateState_ShowOrHide(Obj_MeltingCopy, false);
      break;
    case GameModeType::LadderArena:
      // A challenge refused or left without its opponent was never fought: no defeat and no award to show.
      if (GameRoot::CurrentGameMode()->BattleResult() == BattleResultType::Unset) break;
      // Stored before the panel is loaded, and kept even if the panel isn't available.
      TD::val.Set(kRankingChallengeResultKey, GameRoot::CurrentGameMode()->BattleResult());
      if (UIFeatureCommon::CheckAvailable(UIPanelType::RankingArenaResult))
        UIHub::LoadUI(UIPanelType::RankingArenaResult);
      break;
    case GameModeType::AdventurerQuest:
      TD::val.Remove(kQuestUnderWayKey);
      break;
    case GameModeType::GuildWar:
      TD::val.Remove(kFightingKey);
      break;
    default:
      break;
  }
}

// Any result other than `Win` takes the defeat path. `kArenaChallengeKey` is removed only there;
// after a win it is still set when the award panel loads.
void UIBinderBattleMain::showArenaAward(BattleResultType result) {
  if (result == BattleResultType::Win) {
    UIHub::LoadUI(UIPanelType::AwardBattle);
    return;
  }
  UIHudText_ValsChangeTip::Instance().Show(DataParserHelper::getMessage(Messages::kDefeated), "", kDefeatTipWidth);
  UIFeatureCommon::LoadBattlePowerUpPanel();
  TD::obj.Remove(kArenaChallengeKey);
}

// Jumps to the hidden state through the animator's `Skip`; a panel without an animator is left as
// it is.
void UIBinderBattleMain::QuickHide() {
  if (const auto animator = Holder()->GetComponent<UIStateAnimator>()) animator->Skip(UIStateType::Hide);
}

}  // namespace tavu
