#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace tavu {

class Item;
struct boss_config;
struct sky_tower_config;

/// The sky tower's floors and layers, read from its table in table order. A floor holds up to five layers; the
/// layers cleared on floor N are condition 120 + N.
namespace UIFeatureSkyTower {

inline constexpr int kLayersPerFloor = 5;

std::vector<Ref<sky_tower_config>> GetSkyConfigInEachFloor(int floor);
/// 0 for an empty table.
int GetMaxFloor();
int GetFloorLayerCount(int floor);
Ref<sky_tower_config> GetSkyTownerConfigByFloorAndLayer(int floor, int layer);
Ref<sky_tower_config> GetSkyTownerConfigByStageId(int stageId);
/// The campaign progress the floor needs, that of its first row; 0 for a floor without rows.
int GetSkyTownerFloorUnLockStage(int floor);
Ref<boss_config> GetBossInfoByBossId(int bossId);
/// New items, one for each entry of the layer's loot whose item exists.
std::vector<Ref<Item>> GetAwardListByStageId(int stageId);
/// Each kind of award of the floor's layers once, with the stack it first comes with; the eight blocks of seven items
/// count as one kind together.
std::vector<Ref<Item>> GetAwardListByFloor(int floor);
/// Empty when no formation names the row.
std::string GetStarNameBySkyTowerConfig(const sky_tower_config& row);
/// The floor's title and the sum of its layers' attribute awards, under the stat name of the last one.
std::string GetCrossLayerInfoByLayer(int floor);
std::vector<Ref<sky_tower_config>> GetSkyTowerAttrAwardLstConfigLst();

/// Layers cleared on the floor.
int GetFloorProgress(int floor);
/// Free sweeps left today and the sweep tickets held.
int GetSweepsAvailable();
/// Whether the player's campaign progress has passed the floor's unlock stage.
bool IsFloorOpen(int floor);

}  // namespace UIFeatureSkyTower

/// A floor's title is the message of this id plus the floor.
inline constexpr int kFloorTitles = 3300;

}  // namespace tavu
