#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/reflected.h"
#include "tools/testscenes/gui_component.h"

namespace tavu {

class MonsterSpawner;
class SceneObject;

/// Where the two teams of the battleground stand, and the spawn-point templates they stand on.
struct testLevelSetup {
  TAVU_REFLECTED_STRUCT(testLevelSetup);

  std::string Team1SpawnerTemplate;
  std::string Team2SpawnerTemplate;
  std::vector<Vec3> Team1Positions;
  std::vector<Vec3> Team2Positions;

  /// A scene that gives no templates has no setup.
  bool IsSet() const { return !Team1SpawnerTemplate.empty() || !Team2SpawnerTemplate.empty(); }
};

/// The test scene's battleground: two teams of spawn points, numbered 1 on over both, team 1 first. A touch picks one
/// and drags it over the ground, writing its place back into the setup; the labels number each team's from 1.
class testLevel final : public GuiComponent {
  TAVU_REFLECTED(testLevel);

  /// The level that has started, kept while it is hidden; before that the first active one.
  static Handle<testLevel> Instance();

  void ShowSpawners(bool flag);
  /// Picks a spawn point and drags it.
  void UpdateSpawnPositionInput();

  Handle<SceneObject> Spawners;
  std::vector<Handle<MonsterSpawner>> Team1Spawners;
  std::vector<Handle<MonsterSpawner>> Team2Spawners;
  testLevelSetup Setup;
  bool ShowSpawnerInfo = false;

 private:
  void OnStarted() override;
  void Update() override { UpdateSpawnPositionInput(); }
  void OnGUI() override;
  void Place(const std::string& templateName, const std::vector<Vec3>& positions, int firstId,
             std::vector<Handle<MonsterSpawner>>& into);

  Handle<MonsterSpawner> pickedSpawner_;
  std::uint32_t collisionLayer_ = 0;
};

}  // namespace tavu
