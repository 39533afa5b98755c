/*
 * Brings monsters and the player onto the map. Spawners enter the registry of their kind when
 * created and leave it when destroyed; the managers pick one, and the spawner then places its
 * actors. SpawnedCount links the two halves: a pick among several monster spawners raises it, as
 * does a finished group, and later picks prefer the spawners where it is lowest.
 */
#include "game/modes/stages/spawners.h"

#include <span>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/reflect.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/actors/camera/camera_manager.h"
#include "game/actors/navigation_agent.h"
#include "game/ai/ai_normal.h"
#include "game/character/monster.h"
#include "game/character/player.h"
#include "game/modes/game_root.h"
#include "game/modes/stages/path_grid.h"
#include "game/modes/stages/stage_manager.h"
#include "shell/job.h"

namespace tavu {
namespace {

// The ground is taken to lie at height 0, and SpawnPosition records the same flattened point.
void Place(Actor& actor, Vec3 position) {
  position.y = 0;
  actor.GetTransform().SetPosition(position);
  actor.SpawnPosition = position;
}

// The agent is off while the actor is moved and resumes only at the new spot. SetAI has to come
// before Run, which acts on the AI just set.
void PlaceFighting(Actor& actor, Vec3 position, const MonsterSpawner& spawner) {
  actor.aiNaviAgent()->Disable();
  Place(actor, position);
  actor.aiNaviAgent()->Resume(&spawner, false);
  Character& chara = *actor.Chara();
  chara.SetActorAlignment(Alignment::Monster);
  chara.SetAI(kNormalAI);
  chara.AI()->Run();
  // Another kind of AI makes the cast come out empty and is left as it is.
  if (const Ref<AI_Normal> ai = chara.AI().As<AI_Normal>()) ai->SetAutoCastSkill(true);
}

/// Never the last of two or more.
template <class Spawner>
Handle<Spawner> Draw(const std::vector<Handle<Spawner>>& spawners) {
  // The list must not be empty. GetRandomSpawner checks that, and in GetRandomNearbySpawner at
  // least one spawner has the fewest uses.
  return spawners[Random::Range(0, static_cast<int>(spawners.size()) - 1)];
}

}  // namespace

TAVU_REFLECT(SpawnPoint, Component, Id, radius);
TAVU_REFLECT(MonsterSpawner, SpawnPoint);
TAVU_REFLECT(PlayerSpawner, SpawnPoint);

Vec3 SpawnPoint::GetRandomPos() const {
  const Vec3 spot = ActorManager::GetEmptyPosition(GetTransform().Position(), radius);
  return {spot.x, 0, spot.z};
}

Handle<PathGrid> SpawnPoint::MapGrid() {
  // The grid is looked up on first use, as finding it may mean building it.
  if (!grid_) grid_ = PathGrid::OfMap();
  return grid_;
}

// A scene search may have found this spawner already; Add ignores the repeat.
void MonsterSpawner::OnCreated() { MonsterSpawnerManager::Instance().Add(this); }

void MonsterSpawner::OnDestroyed() { MonsterSpawnerManager::Instance().Remove(this); }

void MonsterSpawner::Spawn(const Ref<Character>& chara) {
  if (!chara || !chara->OwnerActor) return;
  const Vec3 position = GetRandomPos();
  chara->AINaviAgent()->Disable();
  Place(*chara->OwnerActor, position);
}

void MonsterSpawner::Spawn(const std::vector<Ref<Monster>>& monsters) {
  for (const Ref<Monster>& monster : monsters) PlaceFighting(*monster->OwnerActor, GetRandomPos(), *this);
}

// A group still being created is cut short, so that two never overlap; its monsters made so far
// stay.
void MonsterSpawner::Spawn(const MonsterGroup& group) {
  StopSpawnning();
  spawnJob_ = Job::Make(SpawnJob(group));
}

// The group is taken by value because the coroutine runs on after the call that started it. Five
// monsters take about half a second, and one that can't be created doesn't hold up the rest.
Routine MonsterSpawner::SpawnJob(MonsterGroup group) {
  for (const int id : group.MonsterIds) {
    SpawnActor(id, false);
    co_await WaitSeconds(0.1f);
  }
  // Counts the group once, whatever its size, and not at all if the job is killed before this
  // point.
  ++SpawnedCount;
}

Handle<Actor> MonsterSpawner::SpawnActor(int monId, bool isBoss) {
  ActorManager& actors = ActorManager::Instance();
  const Handle<Actor> actor = actors.CreateMonster(monId, isBoss, Alignment::Monster);
  if (!actor) {
    LogInfo("Spawn monster fail! Id={}", monId);
    return nullptr;
  }
  actors.AddMonster(actor->Chara());
  PlaceFighting(*actor, isBoss ? GetTransform().Position() : GetRandomPos(), *this);
  return actor;
}

void MonsterSpawner::StopSpawnning() { Job::Kill(spawnJob_); }

void PlayerSpawner::OnCreated() { PlayerSpawnerManager::Instance().Add(this); }

void PlayerSpawner::OnDestroyed() { PlayerSpawnerManager::Instance().Remove(this); }

Handle<Actor> PlayerSpawner::SpawnPlayer() {
  const Handle<Actor> actor = ActorManager::Instance().GetOrCreatePlayerActor();
  if (!actor) return nullptr;
  actor->aiNaviAgent()->Stop(nullptr, true);
  Place(*actor, GetRandomPos());
  actor->Chara()->SetActorAlignment(Alignment::Player);
  actor->EnableGravity();
  actor->Chara()->Recover(0);
  if (GameRoot::CurrentModeType() != GameModeType::MazeAdventure) CameraManager::Instance().Teleport(&actor->Object());
  return actor;
}

MonsterSpawnerManager& MonsterSpawnerManager::Instance() {
  static MonsterSpawnerManager instance;
  return instance;
}

// Sorts the registry itself by distance, passes over the nearest spawners and draws among the
// least used of the next few. With eight spawners and a pickCount of 5, the third to seventh
// nearest are picked; if their counts are 1, 0, 2, 0 and 1, the draw is between the two with 0. Of
// two spawners, only the nearer is passed over. A pickCount of zero or less, or above the number
// left, counts as 1.
Handle<MonsterSpawner> MonsterSpawnerManager::GetRandomNearbySpawner(Vec3 position, int pickCount) {
  if (spawners_.empty()) SearchSpawners();
  // With a single spawner there is nothing to balance, so it is returned at any distance and its
  // use isn't counted here.
  if (spawners_.size() <= 1) return spawners_.empty() ? nullptr : spawners_.front();
  std::ranges::stable_sort(spawners_, {},
                           [&](const auto& spawner) { return Distance(position, spawner->GetTransform().Position()); });

  const std::span farEnough = std::span(spawners_).subspan(spawners_.size() == 2 ? 1 : 2);
  const std::span picked = farEnough.first(pickCount > 0 && pickCount <= std::ssize(farEnough) ? pickCount : 1);
  const auto uses = [](const Handle<MonsterSpawner>& spawner) { return spawner->SpawnedCount; };
  const int fewest = uses(std::ranges::min(picked, {}, uses));
  std::vector<Handle<MonsterSpawner>> candidates;
  std::ranges::copy_if(picked, std::back_inserter(candidates), [&](const auto& each) { return uses(each) == fewest; });

  const Handle<MonsterSpawner> chosen = Draw(candidates);
  ++chosen->SpawnedCount;
  return chosen;
}

Handle<MonsterSpawner> MonsterSpawnerManager::GetSpawnerNearPlayer() {
  constexpr int kPickCount = 5;
  // The player must exist by now.
  return GetRandomNearbySpawner(ActorManager::Instance().player()->Position(), kPickCount);
}

void MonsterSpawnerManager::Reset() {
  // The search only adds, so without this the spawners already listed would stay in the registry.
  spawners_.clear();
  SearchSpawners();
  for (const Handle<MonsterSpawner>& spawner : spawners_) spawner->Reset();
}

void MonsterSpawnerManager::StopSpawnning() {
  for (const Handle<MonsterSpawner>& spawner : spawners_) spawner->StopSpawnning();
  StageManager::Instance().StopSpawning();
}

PlayerSpawnerManager& PlayerSpawnerManager::Instance() {
  static PlayerSpawnerManager instance;
  return instance;
}

Handle<PlayerSpawner> PlayerSpawnerManager::GetRandomSpawner() {
  // Spawners normally list themselves; the search covers a registry that has been emptied since.
  if (spawners_.empty()) SearchSpawners();
  return spawners_.empty() ? nullptr : Draw(spawners_);
}

Handle<Actor> PlayerSpawnerManager::RandomSpawnPlayer() {
  const Handle<PlayerSpawner> spawner = GetRandomSpawner();
  return spawner ? spawner->SpawnPlayer() : nullptr;
}

}  // namespace tavu
