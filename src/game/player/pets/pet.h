#pragma once

#include "game/character/character.h"
#include "game/character/character_database.h"

namespace tavu {

struct pet_config;
struct pet_info;

/// The companion that follows its master and takes no damage.
class Pet : public Character {
 public:
  Pet() { UID = GetAutoIncreasedID(); }

  CharacterType CharaType() const override { return CharacterType::Pet; }
  bool CanbeAttacked() const override { return false; }

  void UpdateByPrototype(const Ref<pet_config>& row);
  void UpdateByStorage(const Ref<pet_info>& info);
  void UpdateSkills(const pet_config& row);
  void AddPetBuffs();
  void ActiveAwakenEffect(bool on);
  void ActivePetAura();

  int PetId = 0;
  Ref<pet_info> PetInfo;
  int AwakeBigStar = 0;
  int MonsterId = 0;
  PetConfig petConfig;
};

/// A pet that fights as a combatant.
class FightPet final : public Pet {
 public:
  CharacterType CharaType() const override { return CharacterType::FightPet; }
  bool CanbeAttacked() const override { return true; }
};

/// The small companion that comes with a wing.
class ElfPet final : public Pet {
 public:
  CharacterType CharaType() const override { return CharacterType::ElfPet; }
};

}  // namespace tavu
