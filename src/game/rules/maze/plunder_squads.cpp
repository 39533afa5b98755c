/*
 * Reads the texts that describe squads, health and buffs, and manages the player's own three
 * defence squads. Entries splits a squad or health text into its numbers, which defendsquads and
 * defendsquadsLeft turn into units. The squads being edited live in the shared MyRound:
 * InitMyRoundInfo fills it from the saved settings and has to run before AutoSetDefenceArray or
 * the placed count can work on it. Throughout, unit id 0 is the character and higher ids are pets.
 */
#include "game/rules/maze/plunder_squads.h"

#include <algorithm>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "engine/core/text.h"
#include "game/player/items/item.h"
#include "game/player/pets/pet.h"
#include "game/player/pets/pet_manager.h"
#include "game/rules/maze/plunder_items.h"
#include "game/rules/maze/plunder_rules.h"
#include "game/rules/pet/pet_rules.h"
#include "game/rules/pet/roster.h"
#include "shell/time_manager.h"

namespace tavu::UIFeaturePlunder {
namespace {

constexpr int kStarsPerStep = 5;
// Must agree with the day start in CheckUnitHaveBattled, or the countdown would end at another
// time than the units' rest.
constexpr int kDayStartsAt = 5;

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }

/// The entries of a squad or health text, each its numbers.
std::vector<std::vector<std::string>> Entries(std::string_view text) {
  std::string plain(text);
  std::erase(plain, '&');
  // Entry borders are rewritten before the remaining commas. In the other order "),(" would become
  // ")*(" and the split at ")(" would miss it. "(0,30,12),(15,20,7)" ends up as the entries 0, 30,
  // 12 and 15, 20, 7.
  plain = Replace(Replace(plain, "),(", ")("), ",", "*");
  std::vector<std::vector<std::string>> entries;
  for (std::string piece : Split(plain, std::string_view(")("), EmptyPieces::Drop)) {
    std::erase_if(piece, [](char c) { return c == '(' || c == ')'; });
    entries.push_back(Split(piece, '*'));
  }
  return entries;
}

// A blank setting gives three empty slots; otherwise the text decides how many slots there are.
std::vector<int> SquadOf(std::string_view setting) {
  if (setting.empty()) return {kEmpty, kEmpty, kEmpty};
  std::vector<int> ids;
  for (const std::string& piece : Split(setting, ',')) ids.push_back(ParseInt(piece, kEmpty));
  return ids;
}

// Returns a pointer into the stored settings, not a copy, so it must not be kept once that record
// is replaced. Null means that there is no record; a round other than 1 or 2 gives the third
// squad.
const std::string* SettingOf(int round) {
  const Ref<character_setting_info>& setting = DataStorage::Instance().my_character_setting_info;
  if (!setting) return nullptr;
  return round == 1 ? &setting->maze_unit_1 : round == 2 ? &setting->maze_unit_2 : &setting->maze_unit_3;
}

std::vector<Ref<pet_info>> OwnPets() {
  std::vector<Ref<pet_info>> pets;
  for (const Ref<pet_info>& pet : DataStorage::Instance().my_pet_info_arr) {
    if (pet->friend_id == 0) pets.push_back(pet);
  }
  return pets;
}

int PowerOf(int petId) {
  const Ref<Pet> pet = PetManager::Instance().Pets().GetPetById(petId);
  // A pet unknown to PetManager has power 0.
  return pet ? pet->Power() : 0;
}

}  // namespace

// The third number of an entry holds star and awakening in one scale. Values up to the number of
// star upgrade rows are star steps, five to a star: 5 gives star 1, 6 and 7 give star 2. Values
// above it are awakening steps: with 30 rows, 33 is awakening step 3 at the top star, (30 - 1) / 5
// + 1 = 6.
std::vector<id_and_level_and_star_awaken> defendsquads(std::string_view defendsquad) {
  const int steps = static_cast<int>(PrototypeStorage::Instance().dict_pet_star_upgrade_config.Count());
  std::vector<id_and_level_and_star_awaken> units;
  for (const std::vector<std::string>& parts : Entries(defendsquad)) {
    if (parts.size() < 3) continue;
    id_and_level_and_star_awaken unit{ParseInt(parts[0], 0), ParseInt(parts[1], 0), 0, 0};
    const int value = ParseInt(parts[2], 0);
    if (value > steps) {
      const Ref<pet_awaken_upgrade_config> row = UIFeaturePet::GetPetAwakenUpgradeConfig(value - steps, unit.id);
      // Without an awakening row the unit keeps the top star but counts as not awakened.
      unit.awaken = row ? row->big_awaken : 0;
      unit.star = (steps - 1) / kStarsPerStep + 1;
    } else {
      // A value of 0 still gives star 1, since integer division rounds -1 / 5 to 0.
      unit.star = (value - 1) / kStarsPerStep + 1;
    }
    units.push_back(unit);
  }
  return units;
}

std::vector<id_and_LefthpPer> defendsquadsLeft(std::string_view defendsquad) {
  std::vector<id_and_LefthpPer> units;
  for (const std::vector<std::string>& parts : Entries(defendsquad)) {
    // Reads only the id and the health, so further parts of an entry are ignored.
    if (parts.size() >= 2) units.push_back({ParseInt(parts[0], 0), ParseFloat(parts[1], 0)});
  }
  return units;
}

std::vector<buffdetail> GetBuffsByString(std::string_view buffstr, int type) {
  std::vector<buffdetail> buffs;
  for (const std::string& piece : Split(buffstr, ',')) {
    if (!piece.empty()) buffs.push_back({type, ParseInt(piece, 0)});
  }
  return buffs;
}

std::string GetBufIconNameByBuffId(int bufId) {
  const Ref<buff_config> row = PrototypeStorage::Instance().dict_buff_config.Get(bufId);
  return row ? row->icon : std::string();
}

std::vector<Ref<Item>> GetCanPlunderSources(const rob_target_info& robtarget) {
  std::vector<Ref<Item>> items = GetItemsByIdAndNumString(robtarget.loot_star_1);
  // The return value is dropped here, so this relies on CombineItems merging into `items` itself.
  CombineItems(items, GetItemsByIdAndNumString(robtarget.loot_star_2));
  return CombineItems(items, GetItemsByIdAndNumString(robtarget.loot_star_3));
}

// Adds up the fought rounds of each of the player's raids with that id; a negative result is a
// round not fought.
int GetPlunderCountByTargetId(int id) {
  int fought = 0;
  for (const Ref<rob_result_info>& raid : DataStorage::Instance().my_rob_result_info_arr) {
    if (raid->rob_id != id) continue;
    fought += (raid->result_1 >= 0) + (raid->result_2 >= 0) + (raid->result_3 >= 0);
  }
  return fought;
}

std::vector<RoundInfo> GetRoundInfo(const rob_target_info& robtarget, int plunderTimes) {
  const std::string* squads[] = {&robtarget.defend_squad_1, &robtarget.defend_squad_2, &robtarget.defend_squad_3};
  std::vector<RoundInfo> rounds;
  // Lists the rounds still to come: one fought round leaves 2 and 3, and kRounds or more leaves
  // none. kRounds must not exceed the three squads, because the round indexes that array.
  for (int round = plunderTimes + 1; round <= kRounds; ++round) {
    rounds.push_back(
        {round, round >= 1 ? defendsquads(*squads[round - 1]) : std::vector<id_and_level_and_star_awaken>{}});
  }
  return rounds;
}

// Looks at the raid in progress rather than at battle times; without one the character counts as
// unused.
bool CheckCharaUnitHaveBattled() {
  const Ref<CurrentPlunderInfo> raid = TD::obj.Get<CurrentPlunderInfo>("CurrentPlunderInfo_InStarPlunder");
  return raid && std::ranges::count(raid->UsedUnit, 0) > 0;
}

int GetLeftCanFightUnit() {
  int resting = 0;
  for (const Ref<rob_unit_info>& unit : DataStorage::Instance().my_rob_unit_info_arr) {
    // The character's record is skipped because the total it is subtracted from holds only pets.
    resting += unit->unit_id != 0 && CheckUnitHaveBattled(unit->battle_time);
  }
  return static_cast<int>(OwnPets().size()) - resting;
}

std::string GetUnitCoolDownTime() {
  const DateTime now = TimeManager::Now();
  DateTime end = now.Date().AddHours(kDayStartsAt);
  // At 05:00 sharp the next change is tomorrow's, hence `<=` and not `<`.
  if (end <= now) end = end.AddDays(1);
  const TimeSpan left = end - now;
  const auto part = [](int count, MessageId unit) { return ToText(count) + Message(unit); };
  // Shows the largest unit and the one right below it, which is left out when it is zero: 2 hours,
  // 0 minutes and 30 seconds shows as 2 hours alone.
  if (left.Days() >= 1)
    return part(left.Days(), Messages::kDays) + (left.Hours() >= 1 ? part(left.Hours(), Messages::kHours) : "");
  if (left.Hours() >= 1)
    return part(left.Hours(), Messages::kHours) + (left.Minutes() >= 1 ? part(left.Minutes(), Messages::kMinutes) : "");
  if (left.Minutes() >= 1)
    return part(left.Minutes(), Messages::kMinutes) +
           (left.Seconds() >= 1 ? part(left.Seconds(), Messages::kSeconds) : "");
  if (left.Seconds() >= 1) return part(left.Seconds(), Messages::kSeconds);
  return {};
}

// Pets are ordered from strongest to weakest, and the character goes in front after the sort so
// that power doesn't affect its place.
std::vector<int> GetAllMyWarrors() {
  std::vector<int> pets;
  for (const Ref<pet_info>& pet : OwnPets()) pets.push_back(pet->pet_id);
  std::ranges::stable_sort(pets, [](int a, int b) { return PowerOf(a) > PowerOf(b); });
  pets.insert(pets.begin(), 0);
  return pets;
}

std::vector<int> GetAllMyWarrorsInStartPlunder() {
  std::vector<int> units = GetAllMyWarrors();
  // Starts behind the character, which GetAllMyWarrors puts first, so there is always an element
  // to skip. Pets that have fought today move to the end, and both groups keep their order by
  // power.
  std::stable_partition(units.begin() + 1, units.end(), [](int pet) { return !CheckUnitHaveBattledByunitId(pet); });
  return units;
}

void InitMyRoundInfo() {
  MyRound.clear();
  for (int round = 1; round <= kRounds; ++round) {
    const std::string* setting = SettingOf(round);
    // Without a settings record the squad still gets its three empty slots, so MyRound has one
    // entry a round.
    MyRound.push_back({round, SquadOf(setting ? *setting : std::string_view())});
  }
}

void AutoSetDefenceArray() {
  std::vector<Ref<pet_info>> pets;
  for (const Ref<pet_info>& pet : DataStorage::Instance().my_pet_info_arr) pets.push_back(pet);
  UIFeaturePet::SortPetLstByLevel(pets);
  // An empty MyRound has no last squad, and back() on it would be undefined.
  if (MyRound.empty()) return;
  for (std::size_t squad = 0; squad + 1 < MyRound.size(); ++squad) {
    std::vector<int>& ids = MyRound[squad].ids;
    for (std::size_t slot = 0; slot < ids.size(); ++slot) {
      // Deals the sorted pets in turn to the first two squads: slots of squad 0 take places 0, 2,
      // 4 and those of squad 1 take 1, 3, 5. The step of 2 fits exactly two squads and would need
      // to change with their number.
      const std::size_t at = squad + 2 * slot;
      // When the pets run out, the slot keeps the id it had.
      if (at < pets.size()) ids[slot] = pets[at]->pet_id;
    }
  }
  // The last squad gets the character in its first slot; its other slots stay as they were.
  if (!MyRound.back().ids.empty()) MyRound.back().ids.front() = 0;
}

int GetMyCurrentDefensiveWarrorCount() {
  int placed = 0;
  // Zero is counted because it is the character; only negative ids are free slots.
  for (const MyRoundInfo& squad : MyRound)
    placed += static_cast<int>(std::ranges::count_if(squad.ids, [](int id) { return id >= 0; }));
  return placed;
}

}  // namespace tavu::UIFeaturePlunder
