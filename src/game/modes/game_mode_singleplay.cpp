/*
 * Lets the player farm groups of monsters, counts the kills towards a blessing, and stages the
 * fight against the level's boss. SetGameStart hooks the mode to the actor events: OnCreateMonster
 * fills enemies_, OnCharacterKilled counts kills or completes the level, and
 * OnCharacterDieCallback reports a win when the group or the boss has fallen. FightBoss swaps the
 * monsters for the boss, or leaves bossCalled_ for EndBattleFinishJob to act on while a report is
 * pending.
 */
#include "game/modes/game_mode_singleplay.h"

#include "data/data_storage.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/scene/singleton.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/actors/audio/music_manager.h"
#include "game/ai/ai_base.h"
#include "game/buffs/buff.h"
#include "game/buffs/buff_container.h"
#include "game/character/monster.h"
#include "game/character/player.h"
#include "game/events.h"
#include "game/modes/battle_manager.h"
#include "game/modes/game_root.h"
#include "game/modes/stages/spawners.h"
#include "game/modes/stages/stage_manager.h"
#include "game/player/player_manager.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "shell/notify_mgr.h"

namespace tavu {
namespace {

constexpr float kBossShowSeconds = 3;

int StageBuffId() {
  const Ref<character_info>& me = DataStorage::Instance().my_character_info;
  return me ? me->stage_buff : 0;
}

void ClearSkillEffects(Character& chara) {
  chara.ResetSkills();
  chara.Buffs().ClearSkillBuffs();
}

}  // namespace

TAVU_REFLECT(GameModeSingleplay, GameModeBase, StartOnStart);
TAVU_REFLECT(GameModeDevilSpace, GameModeBase);

GameModeSingleplay& GameModeSingleplay::Instance() {
  if (const auto mode = GameRoot::ModeInSlot(GameModeType::Singleplay).As<GameModeSingleplay>()) return *mode;
  return Singleton<GameModeSingleplay>::FindOrCreate("GameModeSingleplay");
}

void GameModeSingleplay::OnCreated() {
  if (StartOnStart) StartGame();
  NotifyMgr::AddListener<int>(Events::ServerStageBuffReset, this, &GameModeSingleplay::ResetBuffQuest);
}

void GameModeSingleplay::RegisterUIEvents() {
  NotifyMgr::AddListener(Events::UiClickFightBoss, this, &GameModeSingleplay::FightBoss);
}

void GameModeSingleplay::UnRegisterUIEvents() { NotifyMgr::RemoveListeners(Events::UiClickFightBoss, this); }

void GameModeSingleplay::SetKilledMonster(int count) {
  if (std::exchange(killedMonster_, count) != count) NotifyMgr::Broadcast(Events::GameUpdateKillMonster, count);
}

void GameModeSingleplay::ResetBuffQuest() {
  BuffQuestComplete = blessingRefused_ = false;
  SetKilledMonster(0);
}

void GameModeSingleplay::SetGameStart(bool started) {
  // Without this a repeated start would subscribe the handlers twice.
  if (started == GameStart()) return;
  ActorManager& actors = ActorManager::Instance();
  if (started) {
    animator()->SetBool("GameStart", true);
    actors.OnCreateMonster.Add(this, &GameModeSingleplay::OnCreateMonster);
    actors.OnCharacterDie.Add(this, &GameModeSingleplay::OnCharacterDieCallback);
    actors.OnCharacterKilled.Add(this, &GameModeSingleplay::OnCharacterKilled);
  } else {
    actors.OnCreateMonster.Remove(this, &GameModeSingleplay::OnCreateMonster);
    actors.OnCharacterDie.Remove(this, &GameModeSingleplay::OnCharacterDieCallback);
    actors.OnCharacterKilled.Remove(this, &GameModeSingleplay::OnCharacterKilled);
    enemies_.clear();
    bossCalled_ = false;
    // The game may end during the boss's entrance, which is what would have set this again.
    RemoveJob(GameModeJobType::FightBossShowJob);
    AIActive = true;
  }
  GameModeBase::SetGameStart(started);
}

void GameModeSingleplay::InitLevelImplement() {
  GameModeBase::InitLevelImplement();
  // The reference is to the BattleManager's own field, so setting it to None uses the request up
  // and a later level doesn't start with the boss.
  if (GameModeType& next = BattleManager::Instance().NextGameMode; next == GameModeType::ChallengeBoss) {
    ChallengeBoss = true;
    next = GameModeType::None;
  }
  SetSpawnEnemy(!ChallengeBoss);
  enemies_.clear();
  PublishMonsterCount();
  // A new stage starts the kill count afresh. After a game over it is kept, which is why
  // isGameOver_ is cleared only after this test.
  if (!isGameOver_ && CurrentStage && CurrentStage->Id != stageId_) ResetBuffQuest();
  isGameOver_ = false;
}

void GameModeSingleplay::InitPlayer() {
  GameModeBase::InitPlayer();
  LevelStart();
}

Routine GameModeSingleplay::LevelStartJob() {
  stageId_ = CurrentStage->Id;
  for (Routine show = ShowLevel(); show.Step();) co_await show.Current();
  NotifyMgr::Broadcast(Events::GameSingleplayStart);
  TriggerStageShowBegin();
  // The exchange makes ChallengeBoss serve one start. If no boss could be made, ReturnToFarming
  // has cleared fightBoss_ and the level goes on as normal farming.
  if (std::exchange(ChallengeBoss, false)) FightBoss();
  if (fightBoss_) co_return;
  StartAllAI();
  SetLevelStarted(true);
}

void GameModeSingleplay::TriggerLevelInitComplete() {
  MusicManager::Instance().OnSingleplayLevelInit(CurrentStage->TemplateId);
  GameModeBase::TriggerLevelInitComplete();
}

void GameModeSingleplay::OnNextModeRequested(GameModeType /*next*/) {
  if (!fightBoss_) GameEnd();
}

void GameModeSingleplay::FightBoss() {
  if (fightBoss_ || GameRoot::CurrentModeType() != GameModeType::Singleplay || !GameStart() || isGameOver_) return;
  // Setting up the level would remove the boss, and leave the graph in a fight that nobody can end.
  if (!animator()->GetBool("LevelInitComplete")) return;
  // Its win would find that report still waiting and go unreported, so the boss comes once the answer is in.
  if (battleEnding_) {
    bossCalled_ = true;
    return;
  }
  GameModeBase::FightBoss();
  MusicManager::Instance().OnFightBoss();
  NotifyMgr::Broadcast(Events::GameFightBoss);

  ActorManager& actors = ActorManager::Instance();
  Stage::StageDark();
  SetSpawnEnemy(false);
  MonsterSpawnerManager::Instance().StopSpawnning();
  // Has to come before SpawnBoss, or the boss would be removed with the rest.
  actors.RemoveAllMonster(false);

  Boss = SpawnBoss();
  if (!Boss) {
    LogError("Boss Create Failed! Id = {}", CurrentStage->BossId);
    return ReturnToFarming();
  }
  AddBossBuff(*Boss);

  actors.StopAllAI();
  actors.StopAllAction();
  ClearSkillEffects(*actors.player());
  for (const Ref<Character>& pet : CharacterList(actors.Pets())) {
    if (!pet->IsDead()) ClearSkillEffects(*pet);
  }
  // The boss's AI now reports to this mode; GameModeOver takes both handlers off.
  Boss->AI()->OnSeeEnemy.Add(this, &GameModeSingleplay::TriggerOnBossBattleBegin);
  Boss->AI()->OnInBattle.Add(this, &GameModeSingleplay::OnBossInBattleCallback);
  StartBossShow(kBossShowSeconds);
}

Handle<Monster> GameModeSingleplay::SpawnBoss() {
  const Handle<MonsterSpawner> spawner = MonsterSpawnerManager::Instance().GetSpawnerNearPlayer();
  const Handle<Actor> actor = spawner ? spawner->SpawnActor(CurrentStage->BossId, true) : nullptr;
  return actor ? actor->Chara().As<Monster>().Get() : nullptr;
}

// Takes back what FightBoss had done before it found no boss: the dark stage, the music and the
// halted spawning. With fightBoss_ false a later call can try again.
void GameModeSingleplay::ReturnToFarming() {
  fightBoss_ = false;
  animator()->SetBool("FightBoss", false);
  Stage::StageLight(CurrentStage);
  MusicManager::Instance().OnSingleplayLevelInit(CurrentStage->TemplateId);
  SetSpawnEnemy(true);
  NotifyMgr::Broadcast(Events::GameSingleplayStart);
}

Routine GameModeSingleplay::EndBattleFinishJob() {
  // The base's waits are passed on step by step, so a paused mode or a running completion show
  // delays what follows as well.
  for (Routine finish = GameModeBase::EndBattleFinishJob(); finish.Step();) co_await finish.Current();
  if (std::exchange(blessingRefused_, false) && CurrentStage && killedMonster_ >= CurrentStage->MonstersToKill) {
    AskBlessing();
  }
  if (std::exchange(bossCalled_, false)) FightBoss();
}

void GameModeSingleplay::OnBossInBattleCallback() {
  if (Boss) Boss->BossBattleBegin();
}

void GameModeSingleplay::OnBattleBegin() {
  // The blessing counts only against the boss, and only when the kill quest is complete.
  if (!fightBoss_ || StageBuffId() <= 0 || !BuffQuestComplete) return;
  BuffContainer& buffs = ActorManager::Instance().player()->Buffs();
  buffs.RemoveBuffBySource(BuffSourceType::FightBossBuff);
  buffs.AddBuff(StageBuffId());
}

void GameModeSingleplay::PublishMonsterCount() {
  animator()->SetInteger("MonsterCount", static_cast<int>(enemies_.size()));
}

void GameModeSingleplay::OnCreateMonster(const MonsterEventArgs& args) {
  if (args.monster->ActorAlignment() != Alignment::Monster) return;
  enemies_.push_back(args.monster.Get());
  PublishMonsterCount();
}

bool GameModeSingleplay::IsBossBeaten(const Ref<Character>& fallen) const {
  const Ref<Monster> monster = fallen.As<Monster>();
  // If the player is dead too, the boss doesn't count as beaten, so such a fight is neither
  // completed nor reported as a win here.
  return monster && monster->BossId == CurrentStage->BossId && !ActorManager::Instance().player()->IsDead();
}

void GameModeSingleplay::OnCharacterDieCallback(const CharacterEventArgs& args) {
  // Erasing doubles as the filter: the player, the pets and enemies already struck off aren't in
  // the list, so their deaths end here.
  if (IsReviving(*args.Chara) || std::erase(enemies_, args.Chara.Get()) == 0) return;
  // Entries whose handle has become empty would otherwise keep the group from being finished.
  std::erase(enemies_, Handle<Character>());
  PublishMonsterCount();

  if (fightBoss_) {
    if (!IsBossBeaten(args.Chara)) return;
    if (StageBuffId() > 0) {
      // The blessing is spent on this boss; the kill quest starts again for the next.
      ActorManager::Instance().player()->Buffs().RemoveBuff(StageBuffId());
      ResetBuffQuest();
    }
  } else if (!enemies_.empty() || isGameOver_) {
    // Farming reports one win per group: with five enemies listed, the first four deaths return
    // here and the fifth goes on to EndBattle.
    return;
  }
  if (!Offline) EndBattle(BattleResultType::Win, fightBoss_);
}

void GameModeSingleplay::OnCharacterKilled(const DamageEventArgs& args) {
  if (IsReviving(*args.DamageTarget)) return;
  if (fightBoss_) {
    if (!levelComplete_ && IsBossBeaten(args.DamageTarget)) LevelComplete();
    return;
  }
  const int target = CurrentStage->MonstersToKill;
  // The count stops at the target: with 30 to kill, the 30th kill asks for the blessing and the
  // 31st changes nothing.
  if (args.DamageTarget->CharaType() == CharacterType::Monster && killedMonster_ < target) {
    SetKilledMonster(killedMonster_ + 1);
  }
  if (!BuffQuestComplete && !blessingRefused_ && killedMonster_ >= target) AskBlessing();
}

void GameModeSingleplay::AskBlessing() {
  // Set before the answer, so that kills in the meantime don't send the request again.
  BuffQuestComplete = true;
  Protocol_character::StageBuffActive();
  // A refusal is asked again, once, when the next group's report is answered, rather than at every kill.
  ProtocolManager::SetHttpCallback(this, nullptr, [this] {
    BuffQuestComplete = false;
    blessingRefused_ = true;
  });
}

void GameModeSingleplay::GameOver() {
  GameModeBase::GameOver();
  isGameOver_ = true;
}

void GameModeSingleplay::GameModeOver() {
  if (Boss && Boss->AI()) {
    // A boss that is still there would otherwise go on calling the mode after its end.
    Boss->AI()->OnSeeEnemy.RemoveAll(this);
    Boss->AI()->OnInBattle.RemoveAll(this);
  }
  GameModeBase::GameModeOver();
  ChallengeBoss = false;
}

// This is the count kept with the player's status; killedMonster_ is reset by InitLevelImplement
// instead, on a change of stage.
void GameModeSingleplay::GotoNextLevel() { PlayerManager::Instance()->singleplayStatus.LevelMonsterKilled = 0; }

}  // namespace tavu
