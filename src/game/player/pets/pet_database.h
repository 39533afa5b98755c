#pragma once

#include <vector>

#include "game/character/character_database.h"

namespace tavu {

/// What a star has unlocked, counting those before it. `Id` is a pet's `StarLevel`.
class PetStarData final : public BaseDatabaseAsset {
  TAVU_REFLECTED(PetStarData);

  /// Above 0 for each battle skill that is unlocked.
  std::vector<int> SkillLevels;
  bool EnableMasterSkill = false;
};

class PetStarDatabase final : public BaseDatabase<PetStarData> {
 public:
  static constexpr std::string_view kFileName = "petStarDatabase";
  static PetStarDatabase& Instance() { return DatabaseManager::Instance().Get<PetStarDatabase>(); }

  /// Rebuilds it from `pet_star_upgrade_config`, whose rows are in star order.
  void UpdateByPrototype() override;
};

/// An entry for each `pet_config` row.
class PetDatabase final : public CharacterDatabase {
 public:
  static constexpr std::string_view kFileName = "PetDatabase";
  static PetDatabase& Instance() { return DatabaseManager::Instance().Get<PetDatabase>(); }

  void UpdateByPrototype() override;
};

}  // namespace tavu
