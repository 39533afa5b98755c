#pragma once

#include <string>
#include <vector>

#include "data/databases/database.h"
#include "game/character/character_types.h"
#include "game/character/stats/stat_config.h"

namespace tavu {

struct monster_config;
struct pet_config;

/// What a slot shows while it is empty.
struct BodyPartAsset {
  TAVU_REFLECTED_STRUCT(BodyPartAsset);

  EquipmentSlotType Slot = EquipmentSlotType::None;
  std::string Model;
};

/// The tuning of a template that a pet uses.
struct PetConfig {
  TAVU_REFLECTED_STRUCT(PetConfig);

  float MoveAnimationRate = 1;
  float AttackSpeedRate = 0;
  float AttackSpeedBase = 1;
  /// The level table of the pet as a fight pet.
  std::string StatCSV;
};

/// The template of one kind of character, or the entry of one monster or pet.
class CharacterAsset final : public BaseDatabaseAsset {
  TAVU_REFLECTED(CharacterAsset);

  /// Patches the stats from `attrib_rate_config`, then `attribute_config`.
  void UpdateByPrototype();
  void UpdateByPrototype(const monster_config& row);
  void UpdateByPrototype(const pet_config& row);

  StatConfigAsset StatAsset;
  CharacterClassType ClassType = CharacterClassType::None;
  ENUM_RACE Race = ENUM_RACE::None;
  /// Learnt and equipped at set-up, each in the slot of its position.
  std::vector<int> Skills;
  /// The name of its level table.
  std::string StatCSV;
  PetConfig petConfig;
  /// In a monster's entry: the template that gives its model, stats and skills.
  int TemplateId = 0;
  /// In a pet's entry: the template that gives its stats, if above 0.
  int TemplateStatsId = 0;

  std::string Description;
  std::string IconName;
  std::string ModelName;
  std::vector<BodyPartAsset> BodyParts;
  float Height = 2;
  float Radius = 0.5f;
  float BossScale = 0;
  /// Seconds from death to removal.
  float DieDisappearDelay = 0.1f;
  std::string DeathEffect;
  std::string DefaultSE;
  std::string DeathSE;
  std::string WinSE;
  std::string LoseSE;
};

/// The templates. The monster and pet databases are of the same kind.
class CharacterDatabase : public BaseDatabase<CharacterAsset> {
 public:
  static constexpr std::string_view kFileName = "CharacterDatabase";
  static CharacterDatabase& Instance() { return DatabaseManager::Instance().Get<CharacterDatabase>(); }

  /// The first of that class.
  Ref<CharacterAsset> GetByClass(CharacterClassType classType) const;
  void UpdateByPrototype() override;
};

/// An entry for each `monster_config` row.
class MonsterDatabase final : public CharacterDatabase {
 public:
  static constexpr std::string_view kFileName = "MonsterDatabase";
  static MonsterDatabase& Instance() { return DatabaseManager::Instance().Get<MonsterDatabase>(); }

  void UpdateByPrototype() override;
};

/// A ready-made character for the test scenes.
class CharacterInstanceAsset final : public BaseDatabaseAsset {
  TAVU_REFLECTED(CharacterInstanceAsset);

  /// A fight pet is made from the pet `ModelId`; anything else is a player of that template.
  CharacterType CharaType = CharacterType::None;
  int ModelId = 0;
  int Level = 0;
  int PetStarBig = 0;
  int PetStarSmall = 0;
  std::vector<int> Skills;
  std::vector<int> Buffs;
};

class CharacterInstanceDatabase final : public BaseDatabase<CharacterInstanceAsset> {
 public:
  static constexpr std::string_view kFileName = "CharacterInstanceDatabase";
  static CharacterInstanceDatabase& Instance() { return DatabaseManager::Instance().Get<CharacterInstanceDatabase>(); }
};

}  // namespace tavu
