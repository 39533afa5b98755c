#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/modes/stages/stage_asset.h"

namespace tavu {

class Item;

/// A stage being played or looked at: its record, patched from the configuration and dressed by its template.
class Stage final : public StageLook {
 public:
  Stage() = default;
  explicit Stage(const Ref<StageAsset>& asset);

  // Each fades the ambient light over a few seconds, and ends the fade before it.
  static void StageLight(const Ref<Stage>& stage);
  static void StageDark();
  /// For a view with a light of its own, the town, shown over the fight: while it holds the ambient light, the stages'
  /// fades go on out of sight, and on release the light is the fight's again, as far as they have come.
  static void HoldAmbient(Color sky, Color equator, Color ground);
  static void ReleaseAmbient();

  /// The stage one level on; may be empty.
  Ref<Stage> GetNextStage() const;
  void PreloadAssets() const;
  /// Applies its water, fog and light to the scene.
  void StageStart() const;
  /// Hands the loot back.
  void Recycle();

  /// Null, with an error log, if it has none.
  const MonsterGroup* GetRandomMonsterGroup() const;
  void AddMonsterGroup(MonsterGroup group) { MonsterGroups.push_back(std::move(group)); }
  /// 0 outside the list.
  int GetSpawnerId(int index) const;
  /// Those of all groups, and the boss.
  int GetMonsterTotal() const;

  int Id = 0;
  std::string Name;
  StageType stageType = StageType::None;
  int ChapterId = 0;
  int StageLevel = 0;
  int DisplayLevel = 0;
  int PlayerStartId = 0;
  int RebirthLevel = 0;
  int BossId = 0;
  /// The kills that earn the stage buff.
  int MonstersToKill = 0;
  int MonsterLevel = 0;
  /// The size of a wave; the upper bound is excluded unless they are equal.
  int MonsterSpawnMin = 0;
  int MonsterSpawnMax = 0;
  int SuggestPower = 0;
  int TemplateId = 0;
  std::vector<MonsterGroup> MonsterGroups;
  std::vector<int> SpawnerIds;
  /// One roll of the boss's loot, for display.
  std::vector<Ref<Item>> LootItems;
  /// The record that gave it its look.
  Ref<StageAsset> DataAsset;
  /// Only for a stage that the stage manager made by id.
  Ref<stage_config> StageConfig;

 private:
  void InitWithAsset(const Ref<StageAsset>& asset);
  void UpdateByPrototype();
  void UpdateByTemplate(const Ref<StageAsset>& look);
};

}  // namespace tavu
