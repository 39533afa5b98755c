#include "game/rules/equipment/star_formations.h"

#include <algorithm>
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "game/character/player.h"
#include "game/player/equipment/equipment_slots.h"
#include "game/player/player_manager.h"
#include "game/rules/arena/arena_rules.h"

namespace tavu::UIFeatureStarArray {

Ref<formation_config> GetStarFormationByStarId(int id) {
  return PrototypeStorage::Instance().dict_formation_config.Get(id);
}

Ref<formation_info> GetForMationInfoById(int id) {
  return DataStorage::Instance().my_formation_info_arr.Find(&formation_info::formation_id, id);
}

std::vector<Ref<EquipmentSlot>> GetEquipSlotList() {
  std::vector<Ref<EquipmentSlot>> slots;
  for (const auto& [type, slot] : PlayerManager::LocalPlayer()->equipmentSlots().Slots()) {
    if (type >= EquipmentSlotType::Weapon && type <= EquipmentSlotType::Neck) slots.push_back(slot);
  }
  return slots;
}

bool CheckFormationUnLockCanActive(const formation_unlock_config& step) {
  if (UIFeatureArena::GetTowerProgress(step.formation) < 1) return false;
  const Ref<formation_info> mine = GetForMationInfoById(step.formation);
  if (mine && mine->unlock_progress >= step.index) return false;
  const auto high_enough = [&](const Ref<EquipmentSlot>& slot) { return slot->Level() >= step.equip_level; };
  return std::ranges::count_if(GetEquipSlotList(), high_enough) >= step.equip_num;
}

bool CheckFormationCanDouble(const formation_config& formation) {
  const Ref<formation_info> mine = GetForMationInfoById(formation.id);
  return !(mine && mine->is_double == 1) && UIFeatureArena::GetTowerProgress(formation.id) > kStepsPerFormation;
}

}  // namespace tavu::UIFeatureStarArray
