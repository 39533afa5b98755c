#include "server/features/pet/pets.h"

namespace tavu::server {
namespace {

constexpr int kFightSlot = 3;
constexpr int kSlots = 6;

/// A pet that is in the way takes the other's place. Slot 0 is none.
void PetToSlot(Request& request, int pet_id, int slot) {
  const RecordList<pet_info> pets = request.Me().Rows<pet_info>();
  pet_info& pet = *Require(pets.Find(&pet_info::pet_id, pet_id), "You have no such pet.");
  Require(slot >= 0 && slot <= kSlots, "There is no such slot.");
  if (const Ref<pet_info> other = pets.Find(&pet_info::slot, slot); other && slot > 0) other->slot = pet.slot;
  pet.slot = slot;
}

}  // namespace

pet_info& AddPet(Request& request, Player player, int pet_id) {
  const Ref<pet_config> config = Require(request.tables.dict_pet_config.Get(pet_id), "There is no such pet.");
  Require(!player.Rows<pet_info>().Find(&pet_info::pet_id, pet_id), "You already have this pet.");
  pet_info& pet = player.Add<pet_info>();
  pet.pet_id = pet_id;
  pet.name = config->name;
  pet.rare = config->rare;
  pet.race = config->race;
  pet.battle_special_level = pet.battle_buff_slot_1_level = pet.battle_buff_slot_2_level = 1;
  pet.battle_skill_1_level = pet.battle_skill_2_level = pet.battle_skill_3_level = 1;
  return pet;
}

void RegisterPets(Features& features) {
  features.On("PetToSlot", PetToSlot);
  features.on_new_character.push_back([](Request& request, Player player) {
    if (const Ref<pet_config> first = request.tables.dict_pet_config.First()) {
      AddPet(request, player, first->id).slot = kFightSlot;
    }
  });
}

}  // namespace tavu::server
