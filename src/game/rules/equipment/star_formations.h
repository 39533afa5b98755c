#pragma once

#include <vector>
#include "engine/core/ref.h"

namespace tavu {

class EquipmentSlot;
struct formation_config;
struct formation_info;
struct formation_unlock_config;

namespace UIFeatureStarArray {

inline constexpr int kStepsPerFormation = 4;

Ref<formation_config> GetStarFormationByStarId(int id);
Ref<formation_info> GetForMationInfoById(int id);
/// The slots whose levels count: all but the wings and costumes.
std::vector<Ref<EquipmentSlot>> GetEquipSlotList();
/// Doesn't ask whether the steps before it are active.
bool CheckFormationUnLockCanActive(const formation_unlock_config& step);
bool CheckFormationCanDouble(const formation_config& formation);

}  // namespace UIFeatureStarArray
}  // namespace tavu
