/*
 * Carries a game mode through one round: the stage is installed, the player spawned, the level
 * opened, won or lost, and the field handed to the next mode. Each phase does its work, then sets
 * an animator parameter and raises a signal or broadcast, so the graph and the listeners learn of
 * it together. Steps that take time are routines kept one per type in `jobs_`, which lets a pause,
 * an early end or a sign-out stop them midway. The flags for started, completed and paused decide
 * which late deaths, resumes and ends still count. `RegisterEvents` must have run for stage
 * changes and the player's death to reach the mode.
 */
#include "game/modes/game_mode_base.h"

#include "data/data_storage.h"
#include "engine/animation/animator.h"
#include "engine/core/reflect.h"
#include "game/actors/actor_manager.h"
#include "game/actors/camera/camera_character.h"
#include "game/actors/camera/camera_manager.h"
#include "game/actors/navigation_agent.h"
#include "game/ai/ai_base.h"
#include "game/buffs/buff_container.h"
#include "game/character/character_states.h"
#include "game/character/monster.h"
#include "game/character/player.h"
#include "game/events.h"
#include "game/modes/battle_manager.h"
#include "game/modes/game_root.h"
#include "game/modes/mode_switch.h"
#include "game/modes/mode_views.h"
#include "game/modes/stages/spawners.h"
#include "game/modes/stages/stage_manager.h"
#include "game/player/pets/pet_manager.h"
#include "game/player/player_manager.h"
#include "game/skills/skill_manager.h"
#include "shell/fade_manager.h"
#include "shell/game_manager.h"
#include "shell/job.h"
#include "shell/notify_mgr.h"

namespace tavu {
namespace {

constexpr float kFadeSeconds = 2;

int ProgressStageId() { return PlayerManager::Instance()->singleplayStatus.StageId; }

/// The fog of the level to come, so that the view fades into its air.
Color NextLevelColor() {
  // A queued stage wins, then the current one if it is the stage of the player's progress, and
  // only then is a new one made for its colour. Mid grey stands in when there is no stage at all.
  const StageManager& stages = StageManager::Instance();
  Ref<Stage> stage = stages.NextStage;
  if (!stage) {
    stage = stages.CurrentStageId() == ProgressStageId() ? stages.CurrentStage()
                                                         : StageManager::CreateStage(ProgressStageId());
  }
  return stage ? stage->FogColor : Color{0.5f, 0.5f, 0.5f, 1};
}

void QueueHomeMode() {
  GameRoot& root = GameRoot::Instance();
  if (!PlayerManager::Instance()->InMaze) return root.SetNextGameMode(GameModeType::Singleplay);
  StageManager::Instance().SetNextStage(DataStorage::Instance().my_character_maze_info->current_maze);
  root.SetNextGameMode(GameModeType::MazeAdventure);
}

void MoveCamera(void (CameraCharacter::*move)()) {
  if (const Handle<CameraCharacter> camera = CameraManager::Instance().MainCamera()) (*camera.*move)();
}

// Takes `seconds` plus 0.1 whether or not there is a player, so the handover keeps its length.
Routine TeleportPlayerOut(float seconds) {
  co_await WaitSeconds(0.1f);
  if (const Ref<Player> player = ActorManager::Instance().player()) player->TeleportOut();
  co_await WaitSeconds(seconds);
}

}  // namespace

TAVU_REFLECT(GameModeBase, Component, Offline, AIActive, killTimeDuration, slowTimeRate, slowTimeDuration);

ModeViews& ModeViews::Instance() {
  static ModeViews views;
  return views;
}

Handle<Animator> GameModeBase::animator() const { return GetComponent<Animator>(); }

void GameModeBase::SetLevelStarted(bool started) {
  levelStarted_ = started;
  if (started) GameManager::SetNextGameMode();
}

void GameModeBase::SetEnable(bool flag) {
  if (!flag) {
    SetGameStart(false);
    // Nothing of this game may reach the next character's.
    RemoveAllJobs();
    ForgetBattle();
    levelStarted_ = gamePaused_ = levelComplete_ = false;
    // Signing out drops all jobs where they stand, perhaps in the middle of the victory's slow motion.
    showTimeScale_.Lift();
  }
  // Rebinds only when the graph really switches on or off; a repeated call with the same flag
  // leaves its state and parameters alone.
  if (const Handle<Animator> graph = animator(); graph && graph->Enabled() != flag) {
    graph->Rebind();
    graph->SetEnabled(flag);
  }
  Object().SetActive(flag);
}

void GameModeBase::StartGame() {
  // Comes before the check, so jobs are dropped even if the game is already running. A
  // `GameEndJob` left from the last round would otherwise go on to `GameModeOver` and deactivate
  // the object under the new one.
  RemoveAllJobs();
  if (gameStart_) return;
  SetEnable(true);
  SetGameStart(true);
}

void GameModeBase::RegisterEvents() {
  // `exchange` hands back the old flag, so a second call leaves here and no handler is added
  // twice.
  if (std::exchange(registered_, true)) return;
  StageManager::Instance().OnStageChange.Add(this, &GameModeBase::LevelInitComplete);
  ActorManager::Instance().OnCharacterDie.Add(this, &GameModeBase::OnAnyCharacterDie);
}

void GameModeBase::UnRegisterEvents() {
  StageManager::Instance().OnStageChange.Remove(this, &GameModeBase::LevelInitComplete);
  ActorManager::Instance().OnCharacterDie.Remove(this, &GameModeBase::OnAnyCharacterDie);
  registered_ = false;
}

void GameModeBase::ClearCallbacks() {
  for (Signal<>* event : {&OnGameEnd, &OnGameModeOver, &OnGameOver, &OnGameStart, &OnLevelComplete, &OnStageShowBegin,
                          &OnFightBoss, &OnBossShowEnd, &OnBossAwardEnd, &OnLevelStartCutscene}) {
    event->Clear();
  }
}

void GameModeBase::GameInit() {
  // Clears the last round's outcome, since `GameEnd` tests for a win and would take an old one for
  // this round's.
  SetBattleResult(BattleResultType::Unset);
  SetCurrentGameSpeed(-1);
  NotifyMgr::Broadcast(Events::GameInit, ModeType());
}

void GameModeBase::GameInitComplete() { animator()->SetTrigger("GameInitComplete"); }

void GameModeBase::InitLevel() { AddJob(GameModeJobType::InitLevelJob, InitLevelJob()); }

Routine GameModeBase::InitLevelJob() {
  co_await WaitSeconds(0.1f);
  while (!BattleManager::Instance().Running()) co_await WaitSeconds(0.5f);
  InitLevelImplement();
}

void GameModeBase::InitLevelImplement() { InstallLevel(ProgressStageId()); }

// A queued stage comes first, then the current one if its id matches, then a new one. With home
// stage 12, stage 12 current and nothing queued, the stage on the field is reused; with 15 queued,
// 15 is installed.
void GameModeBase::InstallLevel(int homeStageId) {
  fightBoss_ = false;
  StageManager& stages = StageManager::Instance();
  Ref<Stage> stage = stages.NextStage;
  if (!stage && stages.CurrentStage() && stages.CurrentStageId() == homeStageId) stage = stages.CurrentStage();
  if (!stage) stage = StageManager::CreateStage(homeStageId);

  CurrentStage = stage;
  if (stage && stage == stages.CurrentStage()) {
    // The stage stays the same, so the step is called directly. In the other branch it is reached
    // through `OnStageChange`.
    LevelInitComplete();
  } else {
    stages.SetCurrentStage(stage);
  }
  // Used up here, or the next install and the next fade colour would pick the same stage again.
  stages.NextStage = nullptr;

  SetSpawnEnemy(true);
  levelComplete_ = false;
  ActorManager::Instance().RemoveAllMonster(true);
}

void GameModeBase::LevelInitComplete() {
  MonsterSpawnerManager::Instance().Reset();
  animator()->SetBool("LevelInitComplete", true);
}

Ref<Player> GameModeBase::SpawnLocalPlayer() {
  const Ref<Player> player = PlayerManager::LocalPlayer();
  ActorManager::Instance().SetPlayer(player);
  ActorManager::InitCharacter(*player);
  PlayerSpawnerManager::Instance().RandomSpawnPlayer();
  PlayerManager::Instance()->UpdateBuffs(player);
  return player;
}

void GameModeBase::InitPlayer() {
  ActorManager& actors = ActorManager::Instance();
  const Ref<Player> player = SpawnLocalPlayer();
  actors.UpdatePets(player);
  player->PetMgr().UpdateElvesByStorage();
  player->SkillMgr().SetActiveEquipBag(IsPVP());
  player->Recover(0);
  // The player is fully prepared but kept inactive; `ShowLevel` brings it in later with
  // `TeleportIn`.
  player->Deactive();
  NotifyMgr::Broadcast(Events::GameInitPlayerEnd);
}

void GameModeBase::LevelStart() {
  NotifyMgr::Broadcast(Events::GameLevelStart);
  AddJob(GameModeJobType::LevelStartJob, LevelStartJob());
  // `GameEnd` sets this back to false. The job above has already run its first step inside
  // `AddJob`, but that stops at a one-second wait, so the flag is set before the job's last step
  // asks for the next mode.
  GameManager::CanTransNextGameMode = true;
}

Routine GameModeBase::LevelStartJob() {
  for (Routine show = ShowLevel(); show.Step();) co_await show.Current();
  TriggerStageShowBegin();
  // Kept last: a mode request that was held back is carried out here, after the listeners have
  // heard that the game started.
  SetLevelStarted(true);
}

Routine GameModeBase::ArriveAtLevel() {
  co_await WaitSeconds(1);
  FadeManager& fades = FadeManager::Instance();
  if (CurrentStage) fades.SetFadeColor(CurrentStage->FogColor);
  MoveCamera(&CameraCharacter::PlayArriveNewLevel);
  TriggerLevelInitComplete();

  co_await WaitSeconds(0.5f);
  FadeManager::Instance().FadeIn(kFadeSeconds);
  ModeViews::Instance().OnActivateHud.Raise();
}

// The waits add up to 1 + 0.5 + 0.6 = 2.1 seconds before the player lands. The fade-in began at
// 1.5 and isn't awaited, so the landing falls 0.6 seconds into it; the show ends at 4.1.
Routine GameModeBase::ShowLevel() {
  for (Routine arrival = ArriveAtLevel(); arrival.Step();) co_await arrival.Current();
  co_await WaitSeconds(0.6f);
  ActorManager& actors = ActorManager::Instance();
  actors.StartBattle(ModeType());
  if (actors.player()) actors.player()->TeleportIn();
  actors.PetsTeleportIn();
  co_await WaitSeconds(2);
}

void GameModeBase::TriggerStageShowBegin() {
  OnStageShowBegin.Raise();
  NotifyMgr::Broadcast(Events::GameStageShowBegin, ModeType());
  TriggerOnGameStart();
}

void GameModeBase::TriggerOnGameStart() {
  animator()->SetBool("LevelStart", true);
  OnGameStart.Raise();
}

void GameModeBase::StartAllAI() {
  const Ref<Player> player = ActorManager::Instance().player();
  player->AINaviAgent()->ResetAndStart();
  player->SetAI(kNormalAI);
}

void GameModeBase::FightBoss() {
  // `GameOver` passes this on, so that a defeat is reported as a boss battle. `InstallLevel`
  // clears it for the next level.
  fightBoss_ = true;
  animator()->SetBool("FightBoss", true);
  TriggerFightBoss();
}

void GameModeBase::StartBossShow(float seconds, Handle<Monster> boss) {
  // Keeps `GameResume` from waking everybody if the mode is paused and resumed during the
  // entrance; the job sets it again at its end.
  AIActive = false;
  AddJob(GameModeJobType::FightBossShowJob, BossShowJob(seconds, boss));
}

Routine GameModeBase::BossShowJob(float seconds, Handle<Monster> boss) {
  // `AddJob` runs the first step at once, so this puts the rest after the caller's own work, even
  // with `seconds` at 0.
  co_await NextFrame();
  co_await WaitSeconds(seconds);
  ActorManager& actors = ActorManager::Instance();
  const Ref<Player> player = actors.player();
  // A character whose first level is a boss challenge has had no AI yet.
  if (!player->AI()) StartAllAI();
  player->AI()->Run();
  player->AINaviAgent()->Enable();
  actors.StartAllAI();
  if (boss) boss->BossBattleBegin();
  AIActive = true;
  TriggerOnBossShowEnd();
}

void GameModeBase::LevelComplete() {
  animator()->SetBool("LevelComplete", true);
  // From here on the player's death no longer counts as a defeat, and `GameResume` leaves the AI
  // stopped.
  levelComplete_ = true;
  ActorManager::Instance().StopAllAI();
  ActorManager::Instance().RemoveAllMonster(false);
  // The first step runs inside this call, so with the main camera on, time is already frozen when
  // the broadcast below goes out.
  AddJob(GameModeJobType::LevelCompleteShowJob, LevelCompleteShowJob());
  NotifyMgr::Broadcast(Events::GameLevelComplete, Handle<GameModeBase>(this));
}

Routine GameModeBase::LevelCompleteShowJob() {
  if (CameraManager::Instance().IsMainCameraEnabled()) {
    // Held over the game speed: a speed press meanwhile changes only the speed that follows.
    showTimeScale_.Set(0);
    // Real seconds are needed because game time stands still at a scale of 0. With the default
    // values the show lasts 0.3 + 2.5 + 1 = 3.8 seconds; without the main camera it is skipped.
    co_await WaitRealSeconds(killTimeDuration);
    showTimeScale_.Set(slowTimeRate);
    co_await WaitRealSeconds(slowTimeDuration);
    showTimeScale_.Lift();
    co_await WaitRealSeconds(1);
  }
  if (const Ref<Player> player = ActorManager::Instance().player()) player->Buffs().ClearSkillBuffs();
  // The show ends on the level's award, which comes with the answer to its last report.
  while (battleEnding_) co_await NextFrame();
  TriggerOnLevelCompleteShowEnd();
}

void GameModeBase::TriggerOnLevelCompleteShowEnd() {
  OnLevelCompleteShowEnd.Raise();
  NotifyMgr::Broadcast(Events::GameLevelCompleteShowEnd);
}

void GameModeBase::OnAnyCharacterDie(const CharacterEventArgs& args) {
  if (IsReviving(*args.Chara) || args.Chara != ActorManager::Instance().player()) return;
  // A blow that lands after the outcome must not be reported as a second one.
  if (gameStart_ && !levelComplete_) GameOver();
}

void GameModeBase::GameOver() {
  // The clock goes first, so that it can't run out on a battle that is already lost.
  RemoveJob(GameModeJobType::BattleTimeJob);
  TriggerGameOverEvent();
  animator()->SetBool("GameOver", true);
  NotifyMgr::Broadcast(Events::GameGameLose);
  EndBattle(BattleResultType::Lose, fightBoss_);
}

void GameModeBase::GameEnd() {
  if (!gameStart_) return;
  SetSpawnEnemy(false);
  // Cleared early, so that a second call returns at the top and a death during the clean-up below
  // isn't taken for a defeat.
  SetGameStart(false);
  levelStarted_ = false;
  MonsterSpawnerManager::Instance().StopSpawnning();
  // An opening or a boss's entrance that is cut short must not go on to start the fight.
  RemoveJob(GameModeJobType::LevelStartJob);
  RemoveJob(GameModeJobType::FightBossShowJob);
  // A fight whose start was refused has its clock running; left so, its time-over would end a later mode's fight.
  RemoveJob(GameModeJobType::BattleTimeJob);

  animator()->SetBool("LevelInitComplete", false);
  NotifyMgr::Broadcast(Events::GameGameOver);
  ActorManager::Instance().EndBattle();
  Stage::StageLight(StageManager::Instance().CurrentStage());
  // After a win the monsters go now; otherwise they stay in view until `GameModeOver` clears the
  // field.
  if (BattleResult() == BattleResultType::Win) ActorManager::Instance().RemoveAllMonster(false);

  OnGameEnd.Raise();
  AddJob(GameModeJobType::GameEndJob, GameEndJob());
  GameManager::CanTransNextGameMode = false;
}

Routine GameModeBase::GameEndJob() {
  co_await WaitSeconds(0.5f);
  while (battleEnding_) co_await NextFrame();

  FadeManager::Instance().SetFadeColor(NextLevelColor());
  FadeManager::Instance().FadeOut(kFadeSeconds);
  // A mode that is already queued is kept; the player's own progress or maze is only the fallback.
  if (!GameRoot::NextGameMode()) QueueHomeMode();

  if (BattleManager::Instance().Rebirthing()) {
    MoveCamera(&CameraCharacter::PlayRebirth);
    co_await TeleportPlayerOut(4);
  } else {
    const Handle<GameModeBase> next = GameRoot::NextGameMode();
    // The next mode's routine runs by default, and this mode's own if none is queued or it
    // overrides. Either way it is told which mode is being left.
    co_await (next && !OverrideToNextLevelJob() ? *next : *this).TransLevelJob(this);
  }
  GameModeOver();
}

// Lasts 2 + 0.1 seconds, just over `kFadeSeconds`. A shorter wait would let `GameModeOver` empty
// the field before the fade-out is done.
Routine GameModeBase::TransLevelJob(Handle<GameModeBase> /*fromGame*/) {
  MoveCamera(&CameraCharacter::GotoNextLevel);
  co_await TeleportPlayerOut(2);
}

void GameModeBase::GameModeOver() {
  ActorManager& actors = ActorManager::Instance();
  if (actors.player()) actors.player()->Deactive();
  actors.RemoveAllMonster(true);
  actors.RemovePets();
  actors.RemoveAllFriends();
  actors.RemoveAllOtherPlayers();
  actors.RemoveAllProps(true);
  Object().SetActive(false);
  // Raised last, so listeners find the field cleared and the object inactive.
  OnGameModeOver.Raise();
  NotifyMgr::Broadcast(Events::GameGamemodeOver);
}

void GameModeBase::GamePause() {
  gamePaused_ = true;
  ActorManager::Instance().StopAllAI();
  ActorManager::Instance().StopAllAction();
  // With the graph off, no phase can follow while the mode is paused.
  animator()->SetEnabled(false);
  for (const auto& [type, job] : jobs_) {
    if (job) job->PauseJob();
  }
}

void GameModeBase::GameResume() {
  gamePaused_ = false;
  animator()->SetEnabled(true);
  // Not while a show or the maze's walk holds everybody still.
  if (!levelComplete_ && AIActive) ActorManager::Instance().StartAllAI();
  for (const auto& [type, job] : jobs_) {
    if (job) job->UnPauseJob();
  }
}

void GameModeBase::AddJob(GameModeJobType type, Routine routine) {
  RemoveJob(type);
  // Stored before its first step, which may pause or remove it.
  const Handle<Job> job = jobs_[type] = Job::Make(std::move(routine), false);
  // The local handle is a copy, so it still means this job if the first step puts another in the
  // slot.
  job->StartJob();
  // A cutscene may have paused the mode earlier in the step that adds this job.
  if (job && gamePaused_) job->PauseJob();
}

void GameModeBase::RemoveJob(GameModeJobType type) {
  // A job that is killed midway never reaches its own `Lift`, and the game would stay frozen or
  // slow.
  if (type == GameModeJobType::LevelCompleteShowJob) showTimeScale_.Lift();
  Job::Kill(jobs_[type]);
}

void GameModeBase::RemoveAllJobs() {
  // Each type comes from the map itself, so the `jobs_[type]` in `RemoveJob` inserts nothing
  // during the walk.
  for (const auto& [type, job] : jobs_) RemoveJob(type);
}

bool GameModeBase::HasJob(GameModeJobType type) const {
  // Looks the type up with `find`, as `[]` would insert an entry and can't be used in a const
  // method. An entry may outlast its job, hence the test that it still runs.
  const auto job = jobs_.find(type);
  return job != jobs_.end() && job->second && job->second->IsRunning();
}

}  // namespace tavu
