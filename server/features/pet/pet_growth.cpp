// A pet's growth beyond its stars: awakening, fight skills, the special, potentials and treasure-hunt traits.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "data/conditions/enum_condition_helper.h"
#include "data/wire/daily_buy.h"
#include "data/wire/guide_step.h"
#include "data/wire/pet_items.h"
#include "data/wire/system_unlock.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "server/features/common/daily_limits.h"
#include "server/features/common/guides.h"
#include "server/features/common/pets.h"
#include "server/features/common/systems.h"
#include "server/features/pet/pets.h"

namespace tavu::server {
namespace {

constexpr int kAttribute = 1;
constexpr int kSkill = 2;

/// The pet has passed a star step that opens this slot of a family: a slot stays open once opened.
bool Opened(const Request& request, const pet_info& pet, int pet_star_upgrade_config::* opens, int slot) {
  return request.tables.dict_pet_star_upgrade_config.Find([&](const pet_star_upgrade_config& step) {
    return step.id <= pet.star && step.*opens == slot;
  }) != nullptr;
}

int& BuffOf(pet_info& pet, int slot) { return slot == 1 ? pet.battle_buff_1 : pet.battle_buff_2; }
int& BuffLevelOf(pet_info& pet, int slot) {
  return slot == 1 ? pet.battle_buff_slot_1_level : pet.battle_buff_slot_2_level;
}
int& RollOf(pet_info& pet, int slot) { return slot == 1 ? pet.battle_buff_roll_1 : pet.battle_buff_roll_2; }

/// An open potential slot, 1 or 2.
int OpenPotentialSlot(const Request& request, const pet_info& pet, int slot) {
  Require(slot == 1 || slot == 2, "There is no such slot.", ErrorCode::BadRequest);
  Require(Opened(request, pet, &pet_star_upgrade_config::add_battle_buff, slot), "This slot isn't open yet.");
  return slot;
}

Ref<pet_battle_buff_config> BuffRow(const Request& request, int buff, int level) {
  return request.tables.dict_pet_battle_buff_config.Find(
      [&](const pet_battle_buff_config& row) { return row.buff_id == buff && row.buff_level == level; });
}

/// Draws one row by its weight, leaving out the ids given; null when none is left.
template <class Row>
Ref<Row> Draw(const RecordMap<Row>& table, int Row::* weight, const std::vector<int>& leaveOut) {
  std::vector<Ref<Row>> rows;
  int total = 0;
  for (const Ref<Row>& row : table) {
    if ((*row).*weight <= 0 || std::ranges::find(leaveOut, row->id) != leaveOut.end()) continue;
    rows.push_back(row);
    total += (*row).*weight;
  }
  if (rows.empty()) return nullptr;
  int draw = Random::Range(0, total);
  for (const Ref<Row>& row : rows) {
    if ((draw -= (*row).*weight) < 0) return row;
  }
  return rows.back();
}

int* AttributeSlot(pet_info& pet, int slot) {
  return slot == 1   ? &pet.adventure_attrib_1
         : slot == 2 ? &pet.adventure_attrib_2
         : slot == 3 ? &pet.adventure_attrib_3
                     : nullptr;
}
int* SkillSlot(pet_info& pet, int slot) {
  return slot == 1 ? &pet.adventure_skill_1 : slot == 2 ? &pet.adventure_skill_2 : nullptr;
}

/// The special in force for the pet's big star, as the client reckons it.
int CurrentSpecial(const Request& request, const pet_config& kind, const pet_info& pet) {
  const Ref<pet_setting>& setting = request.tables.s_pet_setting;
  const int second = setting ? setting->pet_unlock_special_2 : 0;
  const int third = setting ? setting->pet_unlock_special_3 : 0;
  if (kind.special_2_id == 0) return kind.special_id;
  if (kind.special_3_id != 0 && pet.big_star >= third) return kind.special_3_id;
  return pet.big_star < second ? kind.special_id : kind.special_2_id;
}

/// The next awakening step, for the kind's pieces, then the universal ones of its rarity, and its cost list. Only a pet
/// at its highest star awakens.
void PetAwake(Request& request, int pet_proto_id) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PET_AWAKEN);
  pet_info& pet = OwnPet(me, pet_proto_id);
  const Ref<pet_config> kind = Require(request.tables.dict_pet_config.Get(pet.pet_id), "There is no such pet.");
  Require(!request.tables.dict_pet_star_upgrade_config.Get(pet.star + 1), "Raise its stars first.");
  const Ref<pet_awaken_upgrade_config> step =
      Require(request.tables.dict_pet_awaken_upgrade_config.Find([&](const pet_awaken_upgrade_config& row) {
        return row.pet_id == pet.pet_id && row.awaken == pet.awaken + 1;
      }),
              "This pet is fully awakened.");
  const Ref<pet_piece_config> piece = request.tables.dict_pet_piece_config.Find(&pet_piece_config::pet_id, pet.pet_id);
  const int universal = kUniversalPieceItemBase + kind->rare;
  const int own = piece ? std::min(me.Amount(piece->id), step->segment_need) : 0;
  Require(own + me.Amount(universal) >= step->segment_need, "You don't have enough pieces.", ErrorCode::NotEnough);
  if (own > 0) me.Pay(piece->id, own);
  if (step->segment_need > own) me.Pay(universal, step->segment_need - own);
  if (own > 0) Spent(pet.piece_arr, piece->id, own);
  Spent(pet.piece_arr, universal, step->segment_need - own);
  me.Pay(step->cost);
  pet.awaken = step->awaken;
  pet.big_awaken = step->big_awaken;
  pet.small_awaken = step->small_awaken;
}

/// The tutorial's level-up is free, once: while its step plays the panel counts each cost as held, so a player who
/// holds nothing may press it. The guide reports its step before the level-up is sent.
void PetBattleSkillLevelUp(Request& request, int pet_id, int slot, int is_guide) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PET);
  pet_info& pet = OwnPet(me, pet_id);
  const Ref<pet_config> kind = Require(request.tables.dict_pet_config.Get(pet.pet_id), "There is no such pet.");
  Require(slot >= 1 && slot <= 3, "There is no such slot.", ErrorCode::BadRequest);
  const int skill = slot == 1 ? kind->skill_1_id : slot == 2 ? kind->skill_2_id : kind->skill_3_id;
  Require(skill != 0, "This pet has no such skill.");
  Require(Opened(request, pet, &pet_star_upgrade_config::add_battle_skill, slot), "This slot isn't open yet.");
  int& level = slot == 1 ? pet.battle_skill_1_level : slot == 2 ? pet.battle_skill_2_level : pet.battle_skill_3_level;
  const Ref<pet_battle_skill_config> next =
      Require(request.tables.dict_pet_battle_skill_config.Find([&](const pet_battle_skill_config& row) {
        return row.skill_id == skill && row.skill_level == level + 1;
      }),
              "This skill is at its highest level.");
  if (!TakeReportedStep(request, me, kSkillGuideStep, is_guide == 1)) me.Pay(next->cost);
  ++level;
}

/// The same for the special's tutorial.
void PetSpecialLevelUp(Request& request, int pet_id, int is_guide) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PET);
  pet_info& pet = OwnPet(me, pet_id);
  const Ref<pet_config> kind = Require(request.tables.dict_pet_config.Get(pet.pet_id), "There is no such pet.");
  const int special = CurrentSpecial(request, *kind, pet);
  const Ref<pet_special_config> next =
      Require(request.tables.dict_pet_special_config.Find([&](const pet_special_config& row) {
        return row.skill_id == special && row.skill_level == pet.battle_special_level + 1;
      }),
              "This special is at its highest level.");
  if (!TakeReportedStep(request, me, kSpecialGuideStep, is_guide == 1)) me.Pay(next->cost);
  ++pet.battle_special_level;
}

/// The next level of the slot's potential, at the price on that level's row.
void PetBattleBuffSlotLevelUp(Request& request, int pet_id, int slot) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PET);
  pet_info& pet = OwnPet(me, pet_id);
  OpenPotentialSlot(request, pet, slot);
  const Ref<pet_battle_buff_config> next = Require(BuffRow(request, BuffOf(pet, slot), BuffLevelOf(pet, slot) + 1),
                                                   "This potential is at its highest level.");
  me.Pay(next->cost);
  ++BuffLevelOf(pet, slot);
}

/// A chosen potential for the price of learning one, the cost of the first row of level 1. A pet holds a potential
/// once.
void PetBattleBuffBuy(Request& request, int pet_id, int slot, int buff_id) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PET);
  pet_info& pet = OwnPet(me, pet_id);
  OpenPotentialSlot(request, pet, slot);
  Require(BuffRow(request, buff_id, BuffLevelOf(pet, slot)), "There is no such potential.", ErrorCode::BadRequest);
  Require(buff_id != pet.battle_buff_1 && buff_id != pet.battle_buff_2, "Your pet has this potential already.");
  const Ref<pet_battle_buff_config> price =
      Require(request.tables.dict_pet_battle_buff_config.Find(&pet_battle_buff_config::buff_level, 1),
              "Potentials can't be learnt.");
  me.Pay(price->cost);
  BuffOf(pet, slot) = buff_id;
  RollOf(pet, slot) = 0;
}

/// Diamonds for a potential drawn among those of the slot's level that the pet doesn't hold. It is kept only when
/// confirmed; a later roll replaces it.
void PetBattleBuffRoll(Request& request, int pet_id, int slot) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PET);
  pet_info& pet = OwnPet(me, pet_id);
  OpenPotentialSlot(request, pet, slot);
  std::vector<Ref<pet_battle_buff_config>> candidates;
  for (const Ref<pet_battle_buff_config>& row : request.tables.dict_pet_battle_buff_config) {
    if (row->buff_level == BuffLevelOf(pet, slot) && row->buff_id != pet.battle_buff_1 &&
        row->buff_id != pet.battle_buff_2) {
      candidates.push_back(row);
    }
  }
  Require(!candidates.empty(), "There is no other potential to draw.");
  const Ref<pet_setting>& setting = request.tables.s_pet_setting;
  me.Pay(ENUM_CONDITION_DIAMOND, setting ? setting->pet_battle_buff_reroll_cost : 0);
  RollOf(pet, slot) = candidates[Random::Range(0, static_cast<int>(candidates.size()))]->buff_id;
}

void PetBattleBuffRollConfirm(Request& request, int pet_id, int slot) {
  RequireSystemOpen(request, request.Me(), ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PET);
  pet_info& pet = OwnPet(request.Me(), pet_id);
  OpenPotentialSlot(request, pet, slot);
  const int drawn = Require(RollOf(pet, slot), "There is no drawn potential to keep.");
  Require(drawn != pet.battle_buff_1 && drawn != pet.battle_buff_2, "Your pet has this potential already.");
  BuffOf(pet, slot) = drawn;
  RollOf(pet, slot) = 0;
}

/// Replaces the `slot`-th trait that the pet holds (empty slots aside, as the client lists them) with another drawn for
/// diamonds.
void PetReroll(Request& request, int pet_proto_id, int type, int slot) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PET);
  pet_info& pet = OwnPet(me, pet_proto_id);
  Require(type == kAttribute || type == kSkill, "There is no such trait.", ErrorCode::BadRequest);
  std::vector<int*> held;
  for (int at = 1; at <= (type == kAttribute ? 3 : 2); ++at) {
    int* trait = type == kAttribute ? AttributeSlot(pet, at) : SkillSlot(pet, at);
    if (*trait != 0) held.push_back(trait);
  }
  Require(slot >= 1 && slot <= static_cast<int>(held.size()), "Your pet has no such trait.", ErrorCode::BadRequest);
  std::vector<int> leaveOut;
  for (const int* trait : held) leaveOut.push_back(*trait);
  const int drawn = type == kAttribute ? Require(Draw(request.tables.dict_pet_adventure_attrib_config,
                                                      &pet_adventure_attrib_config::weight_buy, leaveOut),
                                                 "There is no other trait to draw.")
                                             ->id
                                       : Require(Draw(request.tables.dict_pet_adventure_skill_config,
                                                      &pet_adventure_skill_config::weight_buy, leaveOut),
                                                 "There is no other trait to draw.")
                                             ->id;
  const Ref<pet_adventure_setting>& setting = request.tables.s_pet_adventure_setting;
  me.Pay(ENUM_CONDITION_DIAMOND, setting ? setting->reroll_price : 0);
  *held[slot - 1] = drawn;
}

/// True when one of the maze's teams holds the pet; its ids are kept as "a,b,c".
bool InMazeTeam(Player me, int pet_id) {
  const Ref<character_setting_info> setting = me.Rows<character_setting_info>().First();
  if (!setting) return false;
  for (const std::string* team : {&setting->maze_unit_1, &setting->maze_unit_2, &setting->maze_unit_3}) {
    for (const std::string& part : Split(*team, ',')) {
      if (TryParseInt(part) == pet_id) return true;
    }
  }
  return false;
}

/// Gives back the food and pieces spent on an idle pet, which starts again at its first level and star. What its
/// skills, special and potentials cost stays spent, as the client's list of what comes back shows. A pet on a
/// treasure hunt is not idle: the hunt's success was fixed by the growth that would come back.
void PetReborn(Request& request, int pet_proto_id) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PET_REBORN);
  pet_info& pet = OwnPet(me, pet_proto_id);
  Require(pet.slot == 0 && pet.elite_stage_id == 0 && !InMazeTeam(me, pet.pet_id), "Take the pet off its work first.");
  Require(pet.adventure == 0, "This pet is away on a treasure hunt; it can be reborn once it is back.");
  Require(!pet.food_arr.empty() || !pet.piece_arr.empty(), "Nothing has been spent on this pet.");
  const std::string spent = pet.food_arr + (pet.food_arr.empty() || pet.piece_arr.empty() ? "" : ",") + pet.piece_arr;
  me.Give(spent, "pet_reborn");
  pet.food_arr.clear();
  pet.piece_arr.clear();
  pet.level = 1;
  pet.exp = 0;
  pet.star = 1;
  pet.awaken = pet.big_awaken = pet.small_awaken = 0;
  if (const Ref<pet_star_upgrade_config> first = request.tables.dict_pet_star_upgrade_config.Get(pet.star)) {
    pet.big_star = first->big_star;
    pet.small_star = first->small_star;
  }
}

/// A pet that fought a raid today is rested again: free while today's free recoveries last, then at the day's price.
void RobUnitRecover(Request& request, int id) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PET);
  OwnPet(me, id);
  const Ref<rob_unit_info> unit = me.Rows<rob_unit_info>().Find(&rob_unit_info::unit_id, id);
  Require(unit && !unit->battle_time.empty() && GameDay(DateTime::Parse(unit->battle_time)) == GameDay(request.now),
          "This pet is rested already.");
  if (FreeUsesLeft(request, me, ENUM_CONDITION_DAILY_MAZE_UNIT_RECOVER) > 0) {
    me.Give(ENUM_CONDITION_DAILY_MAZE_UNIT_RECOVER, 1);
  } else {
    PayDailyPurchase(request, me, ENUM_DAILY_BUY_DAILY_BUY_MAZE_UNIT_RECOVER);
  }
  unit->battle_time.clear();
}

}  // namespace

void OpenSlots(Request& request, pet_info& pet, const pet_star_upgrade_config& step) {
  const Ref<pet_config> kind = request.tables.dict_pet_config.Get(pet.pet_id);
  if (kind && (step.add_battle_buff == 1 || step.add_battle_buff == 2) && BuffOf(pet, step.add_battle_buff) == 0) {
    BuffOf(pet, step.add_battle_buff) = step.add_battle_buff == 1 ? kind->battle_buff_1 : kind->battle_buff_2;
  }
  if (int* trait = AttributeSlot(pet, step.add_adventure_attrib); trait && *trait == 0) {
    const auto drawn = Draw(request.tables.dict_pet_adventure_attrib_config, &pet_adventure_attrib_config::weight_free,
                            {pet.adventure_attrib_1, pet.adventure_attrib_2, pet.adventure_attrib_3});
    if (drawn) *trait = drawn->id;
  }
  if (int* trait = SkillSlot(pet, step.add_adventure_skill); trait && *trait == 0) {
    const auto drawn = Draw(request.tables.dict_pet_adventure_skill_config, &pet_adventure_skill_config::weight_free,
                            {pet.adventure_skill_1, pet.adventure_skill_2});
    if (drawn) *trait = drawn->id;
  }
}

void RegisterPetGrowth(Features& features) {
  features.On("PetAwake", PetAwake);
  features.On("PetBattleSkillLevelUp", PetBattleSkillLevelUp);
  features.On("PetSpecialLevelUp", PetSpecialLevelUp);
  features.On("PetBattleBuffSlotLevelUp", PetBattleBuffSlotLevelUp);
  features.On("PetBattleBuffBuy", PetBattleBuffBuy);
  features.On("PetBattleBuffRoll", PetBattleBuffRoll);
  features.On("PetBattleBuffRollConfirm", PetBattleBuffRollConfirm);
  features.On("PetReroll", PetReroll);
  features.On("PetReborn", PetReborn);
  features.On("RobUnitRecover", RobUnitRecover);
}

}  // namespace tavu::server
