/*
 * Drives a dungeon of monster waves that ends in a boss. SpawnMonsters starts a job that brings in
 * the group at _monsterWave; creations and deaths reported by ActorManager move _monsterCount,
 * which is mirrored to the animator. A wave is over when the count is 0 and nothing is spawning;
 * the index then goes up in the death callback or at the end of the spawn job. Past the last wave
 * SpawnMonsters calls the boss, and a field emptied during that fight leads to OnDungeonWon.
 * PlacePlayer has to run before ResetWaves, which reads the stage and player set there.
 */
#include "game/modes/game_mode_waves.h"

#include "engine/animation/animator.h"
#include "engine/core/reflect.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/actors/camera/camera_manager.h"
#include "game/actors/navigation_agent.h"
#include "game/ai/ai_base.h"
#include "game/buffs/buff_container.h"
#include "game/character/monster.h"
#include "game/character/player.h"
#include "game/character/stats/character_stats.h"
#include "game/modes/stages/spawners.h"
#include "game/modes/stages/stage_manager.h"
#include "game/player/pets/pet_manager.h"
#include "game/player/player_manager.h"
#include "game/skills/cool_down.h"
#include "shell/job.h"

namespace tavu {
namespace {

constexpr float kStartRadius = 3;
constexpr int kSpawnerPickCount = 5;
constexpr float kRealSecondsApart = 0.2f;
constexpr float kBossShowSeconds = 3;

}  // namespace

TAVU_REFLECT(GameModeWaves, GameModeBase);

void GameModeWaves::SetMonsterCount(int count) {
  if (std::exchange(_monsterCount, count) != count) animator()->SetInteger("MonsterCount", count);
}

void GameModeWaves::PlacePlayer() {
  currentStage = StageManager::Instance().CurrentStage();
  const Handle<PlayerSpawner> start =
      currentStage ? PlayerSpawnerManager::Instance().GetSpawner(currentStage->PlayerStartId) : nullptr;
  if (!start) return GameModeBase::InitPlayer();

  ActorManager& actors = ActorManager::Instance();
  const Ref<Player> local = PlayerManager::LocalPlayer();
  actors.SetPlayer(local);
  const Handle<Actor> actor = ActorManager::InitCharacter(*local);
  Vec3 position = ActorManager::GetEmptyPosition(start->GetTransform().Position(), kStartRadius);
  position.y = 0;
  if (actor) {
    actor->aiNaviAgent()->Stop(nullptr, true);
    actor->GetTransform().SetPosition(position);
    actor->SpawnPosition = position;
    CameraManager::Instance().Teleport(&actor->Object());
  }
  actors.UpdatePets(local);
  local->PetMgr().UpdateElvesByStorage();
  PlayerManager::Instance()->UpdateBuffs(local);
  local->Recover(0);
  local->Deactive();
}

void GameModeWaves::ResetWaves() {
  // A job killed with the last game never got to say that it had finished.
  StopDungeonJobs();
  _monsterWave = 0;
  battleBegun_ = false;
  _monsterWaveMax = currentStage ? static_cast<int>(currentStage->MonsterGroups.size()) : 0;
  player = ActorManager::Instance().player().Get();
  killedCount = 0;
  _boss.Reset();
  // Written directly, because SetMonsterCount skips the graph when the number doesn't change, and
  // the graph's value must be 0 even if the count already was.
  _monsterCount = 0;
  animator()->SetInteger("MonsterCount", 0);
}

void GameModeWaves::TieJob(Handle<Job>& slot, Routine routine) {
  Job::Kill(slot);
  slot = Job::Make(std::move(routine));
  // GamePause only reaches jobs that already exist, so one made during a pause has to be paused
  // here.
  if (slot && GamePaused()) slot->PauseJob();
}

void GameModeWaves::StopDungeonJobs() {
  for (Handle<Job>* job : DungeonJobs()) Job::Kill(*job);
  spawning = false;
}

void GameModeWaves::SetGameStart(bool started) {
  if (!started) StopDungeonJobs();
  GameModeBase::SetGameStart(started);
}

void GameModeWaves::GamePause() {
  GameModeBase::GamePause();
  for (Handle<Job>* job : DungeonJobs()) {
    if (*job) (*job)->PauseJob();
  }
}

void GameModeWaves::GameResume() {
  GameModeBase::GameResume();
  for (Handle<Job>* job : DungeonJobs()) {
    if (*job) (*job)->UnPauseJob();
  }
}

void GameModeWaves::BeginBattle(bool isBossBattle) {
  // One start a dungeon, which the server counts as a fight: the first wave's fight is entered again each time its
  // monsters fall while it still arrives, and a dungeon without waves reaches its boss twice.
  if (_monsterWave != 0 || battleBegun_) return;
  battleBegun_ = true;
  GameModeBase::BeginBattle(isBossBattle);
}

// For the boss the index is one past the last wave: with three waves (0 to 2) it asks the stage
// for the spawner id of index 3. If that spawner isn't there, one near the player is picked;
// without a player the result is empty. Needs currentStage.
Handle<MonsterSpawner> GameModeWaves::SpawnerOfWave() const {
  MonsterSpawnerManager& spawners = MonsterSpawnerManager::Instance();
  if (const Handle<MonsterSpawner> own = spawners.GetSpawner(currentStage->GetSpawnerId(_monsterWave))) return own;
  return player ? spawners.GetRandomNearbySpawner(player->Position(), kSpawnerPickCount) : nullptr;
}

void GameModeWaves::SpawnMonsters() {
  if (spawning || !currentStage || !GameStart()) return;
  if (_monsterWave >= _monsterWaveMax) return FightBoss();
  fightBoss_ = false;
  const Handle<MonsterSpawner> spawner = SpawnerOfWave();
  if (!spawner) return;
  spawning = true;
  TieJob(spawnJob, SpawnJob(currentStage->MonsterGroups[_monsterWave], spawner));
}

// Group and spawner are taken by value, since the job outlives the call that made it and sleeps
// between monsters; spawner and stage are tested again after each wait.
Routine GameModeWaves::SpawnJob(MonsterGroup group, Handle<MonsterSpawner> spawner) {
  ActorManager& actors = ActorManager::Instance();
  for (const int id : group.MonsterIds) {
    if (id <= 0) continue;
    if (!spawner || !currentStage) break;
    if (const Handle<Actor> actor = actors.CreateMonster(id, false, Alignment::Monster)) {
      const Ref<Character> monster = actor->Chara();
      monster->Stats().SetCharacterLevel(currentStage->MonsterLevel);
      spawner->Spawn(monster);
      monster->SetAI(kNormalAI);
      monster->AI()->Run();
      monster->AINaviAgent()->Enable();
      actors.AddMonster(monster);
    }
    // Comes after the last monster too, so a group of five keeps spawning true for about a second.
    co_await WaitRealSeconds(kRealSecondsApart);
  }
  spawning = false;
  // A wave that brought nobody, or that fell before its last monster came, would hold the dungeon for good.
  if (_monsterCount == 0) {
    // Deaths during spawning leave the index alone, so the step is made up for here. If a group's
    // last monster dies within the 0.2 seconds after its arrival, with the others already gone,
    // the next wave follows at once.
    ++_monsterWave;
    SpawnMonsters();
  }
}

void GameModeWaves::FightBoss() {
  Stage::StageDark();
  SpawnBoss();
  GameModeBase::FightBoss();
}

// Clears the field for the show: AI and actions stop, and the player's battle cool-downs and skill
// buffs go. The show starts even if no boss was made; without a spawner nothing happens.
void GameModeWaves::SpawnBoss() {
  const Handle<MonsterSpawner> spawner = SpawnerOfWave();
  if (!spawner) return;
  const Handle<Actor> actor = spawner->SpawnActor(currentStage->BossId, true);
  _boss = actor ? actor->Chara().As<Monster>().Get() : nullptr;

  ActorManager& actors = ActorManager::Instance();
  actors.StopAllAI();
  actors.StopAllAction();
  player->CoolDowns().ClearBattleCoolDown();
  player->Buffs().ClearSkillBuffs();
  if (_boss) AddBossBuff(*_boss);
  StartBossShow(kBossShowSeconds, _boss);
}

// Reports the start only in a dungeon without waves. Otherwise _monsterWave is above 0 by now and
// BeginBattle returns at once.
void GameModeWaves::OnBossShowOver() { BeginBattle(true); }

void GameModeWaves::RegisterEvents() {
  if (registered_) return;
  GameModeBase::RegisterEvents();
  ActorManager& actors = ActorManager::Instance();
  actors.OnCreateMonster.Add(this, &GameModeWaves::OnCreateMonsterCallback);
  actors.OnCharacterDie.Add(this, &GameModeWaves::OnCharacterDieCallback);
  OnBossShowEnd.Add(this, &GameModeWaves::OnBossShowOver);
}

void GameModeWaves::UnRegisterEvents() {
  GameModeBase::UnRegisterEvents();
  ActorManager& actors = ActorManager::Instance();
  actors.OnCreateMonster.Remove(this, &GameModeWaves::OnCreateMonsterCallback);
  actors.OnCharacterDie.Remove(this, &GameModeWaves::OnCharacterDieCallback);
  OnBossShowEnd.Remove(this, &GameModeWaves::OnBossShowOver);
}

void GameModeWaves::OnCreateMonsterCallback(const MonsterEventArgs& args) {
  // Summons on the player's side never die as monsters, so they would hold the wave open.
  if (GameStart() && args.monster->ActorAlignment() == Alignment::Monster) SetMonsterCount(_monsterCount + 1);
}

void GameModeWaves::OnCharacterDieCallback(const CharacterEventArgs& args) {
  // Clearing the field after the game has ended is no kill, and must not win the boss fight.
  if (!GameStart() || IsReviving(*args.Chara)) return;
  const Ref<Monster> monster = args.Chara.As<Monster>();
  ActorManager& actors = ActorManager::Instance();
  if (!monster || std::ranges::find(actors.Monsters(), args.Chara) == actors.Monsters().end()) return;
  // Nor is the fall of one of the player's summons, which were never counted.
  if (monster->ActorAlignment() != Alignment::Monster) return;

  ++killedCount;
  OnMonsterKilled(*monster);
  actors.RemoveMonster(monster);
  SetMonsterCount(_monsterCount - 1);
  // While the group is still arriving, an empty field isn't the end of the wave; SpawnJob looks at
  // the count when it is done.
  if (spawning || _monsterCount != 0) return;

  ++_monsterWave;
  // In an ordinary wave this returns, and the next group waits for the next SpawnMonsters. In the
  // boss fight the win hangs on the count and not on _boss, so other enemies counted during it
  // have to fall as well.
  if (levelComplete_ || !player || player->IsDead() || !fightBoss_) return;
  OnDungeonWon();
}

void GameModeWaves::GameModeOver() {
  StopDungeonJobs();
  GameModeBase::GameModeOver();
  _boss.Reset();
}

}  // namespace tavu
