#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"
#include "game/modes/stages/stage_asset.h"

namespace tavu {

class Actor;
class Character;
class Job;
class Monster;
class PathGrid;

/// The AI that spawned monsters and the campaign's player fight with.
inline constexpr const char* kNormalAI = "AI_MonsterNormal";

/// A place on a map where characters enter.
class SpawnPoint : public Component {
  TAVU_REFLECTED(SpawnPoint);

  /// A free spot on the ground, towards the edge of its radius.
  Vec3 GetRandomPos() const;
  Handle<PathGrid> MapGrid();

  int Id = 0;
  float radius = 15;

 private:
  Handle<PathGrid> grid_;
};

class MonsterSpawner final : public SpawnPoint {
  TAVU_REFLECTED(MonsterSpawner);

  /// Only places it; the caller starts its navigation and AI.
  void Spawn(const Ref<Character>& chara);
  /// Places them and sets them fighting.
  void Spawn(const std::vector<Ref<Monster>>& monsters);
  /// Creates them one after another.
  void Spawn(const MonsterGroup& group);
  /// Creates, registers and places a fighting monster; may be empty. A boss stands on the spawner itself.
  Handle<Actor> SpawnActor(int monId, bool isBoss);

  void StopSpawnning();
  void Reset() { SpawnedCount = 0; }

  /// How often it has been used in this level.
  int SpawnedCount = 0;

 private:
  void OnCreated() override;
  void OnDestroyed() override;
  Routine SpawnJob(MonsterGroup group);

  Handle<Job> spawnJob_;
};

class PlayerSpawner final : public SpawnPoint {
  TAVU_REFLECTED(PlayerSpawner);

  /// Places the player, at full health.
  Handle<Actor> SpawnPlayer();

 private:
  void OnCreated() override;
  void OnDestroyed() override;
};

/// The spawners of one kind in the loaded scenes.
template <class Spawner>
class SpawnerRegistry {
 public:
  const std::vector<Handle<Spawner>>& Spawners() const { return spawners_; }
  void Add(Handle<Spawner> spawner) {
    if (std::ranges::find(spawners_, spawner) == spawners_.end()) spawners_.push_back(spawner);
  }
  void Remove(Handle<Spawner> spawner) {
    std::erase_if(spawners_, [&](const auto& each) { return !each || each == spawner; });
  }
  void SearchSpawners() {
    for (const Handle<Spawner>& spawner : World::FindComponents<Spawner>()) Add(spawner);
  }
  /// The first with that id; may be empty.
  Handle<Spawner> GetSpawner(int id) const {
    const auto found = std::ranges::find_if(spawners_, [id](const auto& spawner) { return spawner->Id == id; });
    return found == spawners_.end() ? nullptr : *found;
  }
  void Release() { spawners_.clear(); }

 protected:
  std::vector<Handle<Spawner>> spawners_;
};

class MonsterSpawnerManager : public SpawnerRegistry<MonsterSpawner> {
 public:
  static MonsterSpawnerManager& Instance();

  /// Id 0 names none.
  Handle<MonsterSpawner> GetSpawner(int id) const { return id == 0 ? nullptr : SpawnerRegistry::GetSpawner(id); }
  /// A little-used one of the `pickCount` that follow the two nearest; empty if the map has none.
  Handle<MonsterSpawner> GetRandomNearbySpawner(Vec3 position, int pickCount);
  /// The same round the player, for a wave or a boss.
  Handle<MonsterSpawner> GetSpawnerNearPlayer();
  /// Finds the map's spawners again, all unused.
  void Reset();
  /// Stops theirs and the stage manager's.
  void StopSpawnning();
};

class PlayerSpawnerManager : public SpawnerRegistry<PlayerSpawner> {
 public:
  static PlayerSpawnerManager& Instance();

  // Both are empty if the map has none.
  Handle<PlayerSpawner> GetRandomSpawner();
  Handle<Actor> RandomSpawnPlayer();
};

}  // namespace tavu
