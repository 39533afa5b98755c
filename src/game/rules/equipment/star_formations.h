#pragma once

#include <string>
#include <vector>
#include "engine/core/ref.h"

namespace tavu {

class EquipmentSlot;
struct formation_config;
struct formation_info;
struct formation_unlock_config;

namespace UIFeatureStarArray {

inline constexpr int kStepsPerFormation = 4;

/// The formations whose tower progress has begun, in table order.
std::vector<Ref<formation_config>> GetunLockedStarArrayList();
Ref<formation_config> GetStarFormationByStarId(int id);
Ref<formation_config> GetFormationConfigByID(int id);
/// Its steps, in table order.
std::vector<Ref<formation_unlock_config>> GetformationUnlockListInOneStarByStarId(int id);
Ref<formation_info> GetForMationInfoById(int id);
/// The slots whose levels count: all but the wings and costumes.
std::vector<Ref<EquipmentSlot>> GetEquipSlotList();
/// Doesn't ask whether the steps before it are active.
bool CheckFormationUnLockCanActive(const formation_unlock_config& step);
bool CheckFormationCanDouble(const formation_config& formation);
/// The stage of its effect, 1 to 6.
int GetEffectIndex(int id);
bool CheckShowActiveButton(const formation_config& formation);
bool CheckShowDoubleButton(const formation_config& formation);
std::string GetFormationIconByFormationConfig(const formation_config& formation);
/// The next step to activate; empty once all are active.
Ref<formation_unlock_config> GetCurrentformationunlockconfig(const formation_config& formation);

}  // namespace UIFeatureStarArray
}  // namespace tavu
