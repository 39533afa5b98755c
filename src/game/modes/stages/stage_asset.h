#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/databases/database_asset.h"
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "game/modes/mode_types.h"

namespace tavu {

struct guild_stage_config;
struct maze_map_config;
struct melting_stage_config;
struct stage_config;

/// Monsters that a stage may spawn together. An id may repeat.
struct MonsterGroup {
  TAVU_REFLECTED_STRUCT(MonsterGroup);

  void AddMonster(int id) { MonsterIds.push_back(id); }
  /// Its first occurrence.
  void RemoveMonster(int id);
  /// 0 for an empty group.
  int RandomGetMonsterId() const;

  int MonsterLevel = 0;
  std::vector<int> MonsterIds;
};

/// Where a stage is played and how it looks, which is what a template lends.
struct StageLook {
  /// The scene.
  std::string MapName;

  /// Whether the fog and ambient light replace the scene's own.
  bool OverwriteMap = false;
  bool Fog = true;
  float FogStart = 20;
  float FogEnd = 40;
  Color FogColor{0, 0, 0, 1};
  // Ambient light from the sky, the horizon and the ground.
  Color AmbientSC{0, 0, 0, 1};
  Color AmbientEC{1, 1, 1, 1};
  Color AmbientGC{0, 0, 0, 1};

  /// Whether these replace the settings of the object "PlayerLight".
  bool OverwriteCharcterLight = false;
  float CharacterLightIntensity = 2;
  float CharacterLightRange = 35;
  Color CharacterLightColor{1, 1, 1, 1};

  /// Only a template's counts.
  bool UseWaterEffect = false;
};

/// The authored record of a stage, which the configuration tables patch.
class StageAsset : public BaseDatabaseAsset, public StageLook {
  TAVU_REFLECTED(StageAsset);

  void UpdateByPrototype(const stage_config& row);
  void UpdateByPrototype(const maze_map_config& row);
  void UpdateByPrototype(const guild_stage_config& row);
  void UpdateByPrototype(const melting_stage_config& row);
  /// Appends a group of the list's positive ids, if it has any.
  void AddMonsterGroup(std::string_view ids);

  int StageLevel = 0;
  int Rebirth = 0;
  int DisplayLevel = 0;
  StageType stageType = StageType::None;
  int PlayerStartId = 0;
  int BossId = 0;
  int BossLevel = 0;
  std::vector<MonsterGroup> MonsterGroups;
  std::vector<int> SpawnerIds;
  int MonstersToKill = 0;
  int MonsterLevel = 0;
  int MonsterCountMin = 0;
  int MonsterCountMax = 0;
  /// The record of `StageDatabase` that lends its look.
  int TemplateMapId = 0;
  /// Fully transparent for none.
  Material WaterEffectMat{.color = Color::Clear()};
};

}  // namespace tavu
