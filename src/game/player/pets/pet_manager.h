#pragma once

#include <map>
#include <vector>

#include "data/records/containers.h"
#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "game/player/equipment/slot_base.h"

namespace tavu {

class Character;
class Pet;
class Player;
struct pet_info;
struct wing_config;
struct wing_info;

/// One of a player's places for a pet.
struct PetSlot : SlotBase {
  static constexpr int kFightSlotId = 3;

  Ref<Pet> pet;
};

/// At most one pet of each id.
class PetCollection {
 public:
  const std::vector<Ref<Pet>>& Pets() const { return pets_; }
  Ref<Pet> GetPetById(int petId) const;
  /// The one held already, or a new one; empty if there is no such pet.
  Ref<Pet> AddPet(const Ref<Character>& master, int petId);
  /// Recycles them.
  void Clear();

 private:
  std::vector<Ref<Pet>> pets_;
};

/// A player's pets and elf pet, and all that they give their owner. The pets on the field are copies of these.
class PetManager : public Tracked {
 public:
  static constexpr int kSlotCount = 6;
  /// How many pets take the field; only a developer changes it.
  static inline int FightPetCount = 1;

  /// The local player's; throws without one.
  static PetManager& Instance();

  PetManager();

  /// It only grows: a pet whose record is gone stays, without a slot.
  PetCollection& Pets() { return pets_; }
  /// By slot id less one.
  const std::map<int, Ref<PetSlot>>& PetSlots() const { return slots_; }
  Ref<Pet> GetFightPet() const { return slots_.at(PetSlot::kFightSlotId - 1)->pet; }
  int PetPower() const { return petPower_; }
  int ElfPower() const;
  /// Empty while the player has no elf.
  Ref<wing_config> CurrentElfConfig() const { return elf_; }

  void RegisterServerEvents();
  void UnRegisterServerEvents();
  /// These two take the owner's records from the store.
  void UpdateByStorage();
  void UpdateElvesByStorage();
  void UpdateByStorage(const RecordList<pet_info>& records);
  void UpdateByStorage(const RecordList<wing_info>& records);

  /// Replaces the bonus for that many big stars; false if they earn none.
  bool UpdateStarCountAttributes(int starCount);
  int UpdatePetPower();
  /// Replaces the owner's bonuses from the slotted pets' awakening.
  void UpdatePetAttributes();
  /// Replaces the owner's buffs from the slotted pets' specials.
  void UpdatePetBuffs();
  /// True if any slot held a pet.
  bool ClearSlots();
  void TriggerOnServerPetUpdate() { OnServerPetUpdate.Raise(); }
  void Recycle();

  Handle<Player> ParentChara;
  /// After each rebuild from the pet records.
  Signal<> OnServerPetUpdate;

 private:
  std::vector<Ref<Pet>> SlottedPets() const;
  bool HasAnyPetMoved(const RecordList<pet_info>& records) const;
  bool PlaceInSlot(const Ref<Pet>& pet, int slotId);
  void AddElfBuff(int buffId, int level);

  PetCollection pets_;
  std::map<int, Ref<PetSlot>> slots_;
  Ref<wing_config> elf_;
  int petPower_ = 0;
  bool hasStarBonus_ = false;
};

}  // namespace tavu
