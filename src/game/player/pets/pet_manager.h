#pragma once

#include <map>

#include "engine/core/handle.h"

namespace tavu {

class Pet;
class Player;
struct wing_config;

/// One of a player's places for a pet.
struct PetSlot {
  static constexpr int kFightSlotId = 3;

  int Id = 0;
  Ref<Pet> pet;
};

/// A player's pets and elf pets.
class PetManager {
 public:
  /// How many pets take the field; only a developer changes it.
  static inline int FightPetCount = 1;

  /// By slot id less one.
  const std::map<int, Ref<PetSlot>>& PetSlots();
  Ref<Pet> GetFightPet();
  void UpdatePetAttributes();
  void UpdatePetBuffs();
  int PetPower();
  int ElfPower();
  /// Empty while the player has no elf.
  Ref<wing_config> CurrentElfConfig() const;
  void UpdateByStorage();
  void Recycle();

  Handle<Player> ParentChara;
};

}  // namespace tavu
