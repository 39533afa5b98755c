#pragma once

#include "data/databases/database.h"
#include "game/character/character_types.h"

namespace tavu {

/// One kind of slot: `Id` and `Name` are those of its `EquipmentSlotType`.
class EquipmentSlotAsset final : public BaseDatabaseAsset {
  TAVU_REFLECTED(EquipmentSlotAsset);

  /// The stat that the slot's level raises.
  ActorStatType StatType = ActorStatType::None;
  float LevelMaxRatio = 1.66667f;
  float LevelRatio = 0.185f;
};

class EquipmentSlotDatabase final : public BaseDatabase<EquipmentSlotAsset> {
 public:
  static constexpr std::string_view kFileName = "EquipmentSlot";
  static EquipmentSlotDatabase& Instance() { return DatabaseManager::Instance().Get<EquipmentSlotDatabase>(); }

  void UpdateByPrototype() override;
};

}  // namespace tavu
