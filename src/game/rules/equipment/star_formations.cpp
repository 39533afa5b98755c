/*
 * Works out which star formations the player may activate or double, and which stage, icon and
 * next step to show for each. It joins the config tables of formations and their steps with the
 * player's own record, which holds the progress and the doubled flag. A formation without a record
 * counts as untouched, so the lookups may return null and the functions that use them test for it.
 * Arena tower progress gates both activation and doubling. Nothing is cached or changed here.
 */
#include "game/rules/equipment/star_formations.h"

#include <algorithm>
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "game/character/player.h"
#include "game/player/equipment/equipment_slots.h"
#include "game/player/player_manager.h"
#include "game/rules/arena/arena_rules.h"

namespace tavu::UIFeatureStarArray {

std::vector<Ref<formation_config>> GetunLockedStarArrayList() {
  return PrototypeStorage::Instance().dict_formation_config.FindAll(
      [](const formation_config& row) { return UIFeatureArena::GetTowerProgress(row.id) > 0; });
}

Ref<formation_config> GetStarFormationByStarId(int id) {
  return PrototypeStorage::Instance().dict_formation_config.Get(id);
}

Ref<formation_config> GetFormationConfigByID(int id) { return GetStarFormationByStarId(id); }

std::vector<Ref<formation_unlock_config>> GetformationUnlockListInOneStarByStarId(int id) {
  return PrototypeStorage::Instance().dict_formation_unlock_config.FindAll(&formation_unlock_config::formation, id);
}

Ref<formation_info> GetForMationInfoById(int id) {
  return DataStorage::Instance().my_formation_info_arr.Find(&formation_info::formation_id, id);
}

std::vector<Ref<EquipmentSlot>> GetEquipSlotList() {
  std::vector<Ref<EquipmentSlot>> slots;
  for (const auto& [type, slot] : PlayerManager::LocalPlayer()->equipmentSlots().Slots()) {
    // The test is a range over the enum, so a new type placed between Weapon and Neck would be
    // counted too.
    if (type >= EquipmentSlotType::Weapon && type <= EquipmentSlotType::Neck) slots.push_back(slot);
  }
  return slots;
}

bool CheckFormationUnLockCanActive(const formation_unlock_config& step) {
  if (UIFeatureArena::GetTowerProgress(step.formation) < 1) return false;
  const Ref<formation_info> mine = GetForMationInfoById(step.formation);
  // Progress is the index of the last active step: at progress 2, steps 1 and 2 are refused and
  // step 3 goes on to the level test.
  if (mine && mine->unlock_progress >= step.index) return false;
  const auto high_enough = [&](const Ref<EquipmentSlot>& slot) { return slot->Level() >= step.equip_level; };
  return std::ranges::count_if(GetEquipSlotList(), high_enough) >= step.equip_num;
}

bool CheckFormationCanDouble(const formation_config& formation) {
  const Ref<formation_info> mine = GetForMationInfoById(formation.id);
  // With four steps to a formation, doubling needs a tower progress of 5 or more; a missing record
  // counts as not doubled.
  return !(mine && mine->is_double == 1) && UIFeatureArena::GetTowerProgress(formation.id) > kStepsPerFormation;
}

}  // namespace tavu::UIFeatureStarArray

namespace tavu::UIFeatureStarArray {

// No record gives 1, progress 0 to 3 gives 1 to 4, and full progress of 4 gives 5, or 6 once
// doubled.
int GetEffectIndex(int id) {
  const Ref<formation_info> mine = GetForMationInfoById(id);
  if (!mine) return 1;
  if (mine->unlock_progress < kStepsPerFormation) return mine->unlock_progress + 1;
  return mine->unlock_progress + mine->is_double + 1;
}

bool CheckShowActiveButton(const formation_config& formation) {
  const Ref<formation_info> mine = GetForMationInfoById(formation.id);
  return !mine || mine->unlock_progress < kStepsPerFormation;
}

bool CheckShowDoubleButton(const formation_config& formation) {
  const Ref<formation_info> mine = GetForMationInfoById(formation.id);
  return !mine || mine->is_double != 1;
}

std::string GetFormationIconByFormationConfig(const formation_config& formation) {
  const Ref<formation_info> mine = GetForMationInfoById(formation.id);
  if (!mine) return formation.pic;
  // The icon is that of the last active step, not the next one; progress that matches no step
  // keeps the formation's own picture.
  for (const Ref<formation_unlock_config>& step : GetformationUnlockListInOneStarByStarId(formation.id)) {
    if (step->index == mine->unlock_progress) return step->pic;
  }
  return formation.pic;
}

Ref<formation_unlock_config> GetCurrentformationunlockconfig(const formation_config& formation) {
  const std::vector<Ref<formation_unlock_config>> steps = GetformationUnlockListInOneStarByStarId(formation.id);
  const Ref<formation_info> mine = GetForMationInfoById(formation.id);
  if (!mine) return steps.empty() ? nullptr : steps.front();
  if (mine->unlock_progress >= kStepsPerFormation) return nullptr;
  // Progress serves as a position here, so 2 picks the third row. This relies on the table listing
  // a formation's steps in index order.
  return mine->unlock_progress < std::ssize(steps) ? steps[mine->unlock_progress] : nullptr;
}

}  // namespace tavu::UIFeatureStarArray
