#include "server/features/pet/pets.h"

#include <algorithm>

#include "data/conditions/enum_condition_helper.h"
#include "data/wire/guide_step.h"
#include "data/wire/pet_items.h"
#include "data/wire/system_unlock.h"
#include "server/features/common/guides.h"
#include "server/features/common/pets.h"
#include "server/features/common/systems.h"

namespace tavu::server {
namespace {

constexpr int kFightSlot = 3;
constexpr int kSlots = 5;

/// The character level that opens a slot.
int SlotUnlockLevel(const Request& request, int slot) {
  const Ref<pet_slot_unlock_setting>& setting = request.tables.s_pet_slot_unlock_setting;
  if (!setting) return 0;
  const int levels[] = {setting->pet_slot1_unlock_level, setting->pet_slot2_unlock_level,
                        setting->pet_slot3_unlock_level, setting->pet_slot4_unlock_level,
                        setting->pet_slot5_unlock_level};
  return levels[slot - 1];
}

/// A pet that is in the way takes the other's place. Slot 0 is none.
void PetToSlot(Request& request, int pet_id, int slot) {
  RequireSystemOpen(request, request.Me(), ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PET);
  const RecordList<pet_info> pets = request.Me().Rows<pet_info>();
  pet_info& pet = *Require(pets.Find([&](const pet_info& row) { return row.pet_id == pet_id && row.friend_id == 0; }),
                           "You have no such pet.");
  Require(slot >= 0 && slot <= kSlots, "There is no such slot.");
  Require(slot == 0 || request.Me().Info().level >= SlotUnlockLevel(request, slot), "This slot isn't open yet.");
  // A kind borrowed from a friend already fights beside the player; taking one out stays allowed.
  Require(slot == 0 || !pets.Find([&](const pet_info& row) { return row.pet_id == pet_id && row.friend_id != 0; }),
          "A friend has lent you a pet of this kind already.");
  if (const Ref<pet_info> other = pets.Find(&pet_info::slot, slot); other && slot > 0) other->slot = pet.slot;
  pet.slot = slot;
}

/// A kind's shards: its first row of several pieces, whose count makes the pet, as the storage counts it.
Ref<pet_piece_config> ShardsOf(const Request& request, int pet_id) {
  return request.tables.dict_pet_piece_config.Find(
      [&](const pet_piece_config& row) { return row.pet_id == pet_id && row.piece_count > 1; });
}

/// The pieces that make the pet. A card is a whole pet in one piece. A row of no count asks what the storage asks: the
/// count of the kind's shards, and none when the kind has no shards.
int CombineCost(const Request& request, const pet_piece_config& piece) {
  if (piece.piece_count > 0) return piece.piece_count;
  const Ref<pet_piece_config> shards = ShardsOf(request, piece.pet_id);
  return shards ? shards->piece_count : 0;
}

/// Enough of a kind's pieces make the pet. A card is used up like any other piece.
void PetCombine(Request& request, int pet_piece_id) {
  const Ref<pet_piece_config> piece =
      Require(request.tables.dict_pet_piece_config.Get(pet_piece_id), "There is no such piece.");
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PET);
  // The storage lists a kind only from its unlock level.
  const Ref<pet_config> kind = request.tables.dict_pet_config.Get(piece->pet_id);
  Require(!kind || me.Info().level >= kind->unlock_level, "That pet can't be summoned at your level yet.");
  AddPet(request, me, piece->pet_id);
  me.Pay(piece->id, CombineCost(request, *piece));
}

/// The next star step, for the kind's pieces, then the universal ones of its rarity, and gold. The tutorial's star-up
/// is free, once: while its step plays the panel counts the step's pieces and gold as held, and it sends the star-up
/// before the guide reports the step. What is not paid is not given back at a rebirth.
void PetAddStar(Request& request, int pet_proto_id, int is_guide) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PET);
  pet_info& pet = OwnPet(me, pet_proto_id);
  const Ref<pet_star_upgrade_config> step =
      Require(request.tables.dict_pet_star_upgrade_config.Get(pet.star + 1), "This pet has all its stars.");
  if (!TakeGuidedStep(request, me, kFirstStarUpStep, is_guide == 1)) {
    const Ref<pet_piece_config> piece =
        request.tables.dict_pet_piece_config.Find(&pet_piece_config::pet_id, pet.pet_id);
    const int universal = kUniversalPieceItemBase + pet.rare;
    const int own = piece ? std::min(me.Amount(piece->id), step->segment_need) : 0;
    Require(own + me.Amount(universal) >= step->segment_need, "You don't have enough pieces.");
    if (own > 0) me.Pay(piece->id, own);
    if (step->segment_need > own) me.Pay(universal, step->segment_need - own);
    if (own > 0) Spent(pet.piece_arr, piece->id, own);
    Spent(pet.piece_arr, universal, step->segment_need - own);
    me.Pay(ENUM_CONDITION_GOLD, step->gold);
  }
  pet.star = step->id;
  pet.big_star = step->big_star;
  pet.small_star = step->small_star;
  OpenSlots(request, pet, *step);
}

/// Food for experience, levels rising with it; until a rebirth a pet grows no further than the character.
int NeedOf(const Request& request, int level) {
  const Ref<pet_exp_config> row = request.tables.dict_pet_exp_config.Get(level);
  return row ? row->exp : 0;
}

int TopLevel(const Request& request) {
  int max = 0;
  for (const Ref<pet_exp_config>& row : request.tables.dict_pet_exp_config) max = std::max(max, row->id);
  return max;
}

int LevelCap(const Request& request, Player player) {
  const int max = TopLevel(request);
  return player.Info().reborn == 0 ? std::min(player.Info().level, max) : max;
}

/// The tutorial's feed is one of its own food, which the panel counts as held once more: that one is free, once, and
/// comes back at no rebirth. The guide reports its step after the feed is sent.
void PetFeed(Request& request, int pet_proto_id, int pet_food_id, int num, int is_guide) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PET);
  pet_info& pet = OwnPet(me, pet_proto_id);
  const Ref<pet_food_config> food = Require(request.tables.dict_pet_food_config.Get(pet_food_id), "That is no food.");
  Require(num >= 1, "Feed it something.");
  Require(CanGrow(request, me, pet), "Your pet can grow no further yet.");
  const bool guided = is_guide == 1 && pet_food_id == kGuideFood && num == 1;
  if (!TakeGuidedStep(request, me, kGuidedFeedStep, guided)) {
    me.Pay(food->id, num);
    Spent(pet.food_arr, food->id, num);
  }
  Grow(request, me, pet, food->exp * num);
}

/// The pets as the server has them.
void PetGetInfo(Request& request) { request.SendMine<pet_info>(); }

}  // namespace

bool OwnsKind(Player player, int pet_id) {
  return player.Rows<pet_info>().Find(
             [&](const pet_info& pet) { return pet.pet_id == pet_id && pet.friend_id == 0; }) != nullptr;
}

pet_info& AddPet(Request& request, Player player, int pet_id) {
  const Ref<pet_config> config = Require(request.tables.dict_pet_config.Get(pet_id), "There is no such pet.");
  Require(!OwnsKind(player, pet_id), "You already have this pet.");
  pet_info& pet = player.Add<pet_info>();
  pet.pet_id = pet_id;
  pet.name = config->name;
  pet.rare = config->rare;
  pet.race = config->race;
  pet.battle_special_level = pet.battle_buff_slot_1_level = pet.battle_buff_slot_2_level = 1;
  pet.battle_skill_1_level = pet.battle_skill_2_level = pet.battle_skill_3_level = 1;
  // A new pet stands on the first star step, which opens its first big star.
  if (const Ref<pet_star_upgrade_config> first = request.tables.dict_pet_star_upgrade_config.Get(pet.star)) {
    pet.big_star = first->big_star;
    pet.small_star = first->small_star;
    OpenSlots(request, pet, *first);
  }
  return pet;
}

void GiveFromEgg(Request& request, Player player, int item_id, int amount, IncomeSource source) {
  const Ref<pet_piece_config> card = request.tables.dict_pet_piece_config.Get(item_id);
  if (!card || card->piece_count > 1 || amount <= 0) {
    player.Give(item_id, amount, source);
    return;
  }
  const Ref<pet_piece_config> shards = ShardsOf(request, card->pet_id);
  const bool hatches = !OwnsKind(player, card->pet_id);
  // A card that hatches is listed as it is, which the client celebrates as the new pet.
  if (hatches || !shards) player.Give(item_id, amount, source);
  if (hatches) {
    AddPet(request, player, card->pet_id);
    player.Pay(item_id, 1);
  }
  if (!shards) return;
  // The kind's other cards are of no use, new ones or ones kept from before eggs made shards of them.
  const int held = player.Amount(item_id);
  const int spare = held + (hatches ? 0 : amount);
  if (held > 0) player.Pay(item_id, held);
  if (spare > 0) player.Give(shards->id, spare * shards->piece_count, source);
}

pet_info& OwnPet(Player player, int pet_id) {
  const Ref<pet_info> pet =
      player.Rows<pet_info>().Find([&](const pet_info& row) { return row.pet_id == pet_id && row.friend_id == 0; });
  return *Require(pet, "You have no such pet.");
}

void LeaveClosedSlots(const Request& request, Player player) {
  const int level = player.Info().level;
  for (const Ref<pet_info>& pet : player.Rows<pet_info>()) {
    if (pet->friend_id == 0 && pet->slot >= 1 && pet->slot <= kSlots && level < SlotUnlockLevel(request, pet->slot)) {
      pet->slot = 0;
    }
  }
}

bool CanGrow(const Request& request, Player player, const pet_info& pet) {
  const int cap = LevelCap(request, player);
  return pet.level < cap ||
         (pet.level < TopLevel(request) && player.Info().reborn == 0 && pet.exp < NeedOf(request, pet.level));
}

void Grow(const Request& request, Player player, pet_info& pet, int exp) {
  const int cap = LevelCap(request, player);
  pet.exp += exp;
  while (pet.level < cap && NeedOf(request, pet.level) > 0 && pet.exp >= NeedOf(request, pet.level)) {
    pet.exp -= NeedOf(request, pet.level);
    ++pet.level;
  }
  // At the character's level the bar fills and waits; what is beyond it is lost.
  if (pet.level >= cap && NeedOf(request, pet.level) > 0) pet.exp = std::min(pet.exp, NeedOf(request, pet.level));
}

void Spent(std::string& list, int id, int num) {
  if (num <= 0) return;
  list += (list.empty() ? "(" : ",(") + std::to_string(id) + "," + std::to_string(num) + ")";
}

namespace {

/// Sets an own pet's level, and walks its stars up to the star step `star` (0 leaves them).
void GMPetUpgrade(Request& request, int pet_id, int level, int star) {
  const Player me = request.Me();
  pet_info& pet = OwnPet(me, pet_id);
  Require(level >= 1 && request.tables.dict_pet_exp_config.Get(level) != nullptr, "There is no such level.",
          ErrorCode::BadRequest);
  pet.level = level;
  pet.exp = 0;
  while (pet.star < star) {
    const Ref<pet_star_upgrade_config> step =
        Require(request.tables.dict_pet_star_upgrade_config.Get(pet.star + 1), "There is no such star.");
    pet.star = step->id;
    pet.big_star = step->big_star;
    pet.small_star = step->small_star;
    OpenSlots(request, pet, *step);
  }
}

}  // namespace

void RegisterPets(Features& features) {
  features.On("GMPetUpgrade", GMPetUpgrade);
  features.On("PetToSlot", PetToSlot);
  features.On("PetCombine", PetCombine);
  features.On("PetGetInfo", PetGetInfo);
  features.On("PetAddStar", PetAddStar);
  features.On("PetFeed", PetFeed);
  features.on_new_character.push_back([](Request& request, Player player) {
    if (const Ref<pet_config> first = request.tables.dict_pet_config.First()) {
      AddPet(request, player, first->id).slot = kFightSlot;
    }
  });
}

}  // namespace tavu::server
