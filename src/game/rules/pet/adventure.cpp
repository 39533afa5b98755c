/*
 * Works out who can go on a pet mission, how well a team would do, what it would bring and when it
 * ends. Team slots come in as pet kinds, are resolved to the player's own records and go to
 * `AdventureRules` with the tables and the VIP level for the estimate. The team proposals rank
 * single pets by that estimate. The award lists take their chances from it too, or from the rate
 * stored on the mission once it runs.
 */
#include "game/rules/pet/adventure.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>

#include "data/conditions/data_parser_helper.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/wire/daily_buy.h"
#include "engine/core/text.h"
#include "game/rules/character/chara_rules.h"
#include "game/rules/common/colors.h"
#include "game/rules/common/time_text.h"
#include "game/rules/pet/pet_rules.h"
#include "game/rules/pet/roster.h"
#include "shell/time_manager.h"

namespace tavu::UIFeaturePet {

namespace {

const PrototypeStorage& Tables() { return PrototypeStorage::Instance(); }
DataStorage& Store() { return DataStorage::Instance(); }

int VipLevel() {
  const auto& character = Store().my_character_info;
  return character ? character->is_vip : 0;
}

std::vector<PetAdventure_Award> Awards(const pet_adventure_info& adventure, int baseRate, int extraRate,
                                       bool withExtra) {
  std::vector<PetAdventure_Award> awards;
  const auto append = [&](const std::string& loot, int rate) {
    if (loot.empty()) return;
    for (PetAdventure_Award award : GetAdventureAwardList(loot, rate)) {
      award.IsDiamond = adventure.is_diamond_refresh == 1;
      awards.push_back(award);
    }
  };
  append(adventure.loot, baseRate);
  if (withExtra) append(adventure.loot_additional, extraRate);
  return awards;
}

}  // namespace

// The loop runs on after a match, so of several records of one kind the last in the store wins.
// `GetBestPetForAdventure` indexes by the same rule; change both together.
Ref<pet_info> GetPetInfoInstance(int pet_id, int need_free) {
  Ref<pet_info> found;
  for (const Ref<pet_info>& pet : Store().my_pet_info_arr) {
    if (pet->friend_id == 0 && pet->pet_id == pet_id && (need_free != 1 || pet->adventure == 0)) found = pet;
  }
  return found;
}

PetAdventure_effect GetPetAdventureEffect(int adventure_instance_id, int pet_1, int pet_2, int pet_3,
                                          bool UseDamondAddRate) {
  // `team` can come out shorter than the three slots, since empty slots, unavailable pets and
  // repeats add nothing. The raw slot ids go to the estimate beside it.
  std::vector<Ref<pet_info>> team;
  for (const int id : {pet_1, pet_2, pet_3}) {
    if (id < 1) continue;
    // A running mission's own team is out on it, and still brings its skills: only pets busy elsewhere stay out.
    Ref<pet_info> pet = GetPetInfoInstance(id, 1);
    if (!pet) {
      const Ref<pet_info> out = GetPetInfoInstance(id, 0);
      if (out && out->adventure == adventure_instance_id) pet = out;
    }
    // A pet named in two slots goes once.
    if (pet && std::ranges::find(team, pet) == team.end()) team.push_back(pet);
  }
  return AdventureRules::Estimate(Tables(), GetPetAdventureInstance(adventure_instance_id), {pet_1, pet_2, pet_3}, team,
                                  VipLevel(), UseDamondAddRate);
}

int getExpByDuration(int duration, int rare) {
  return AdventureRules::ExpByDuration(Tables(), duration, rare, VipLevel());
}

Ref<pet_adventure_attrib_config> GetAdventureAttribConfigByAttrType(int type) {
  return Tables().dict_pet_adventure_attrib_config.Find(&pet_adventure_attrib_config::type, type);
}

Ref<pet_adventure_stage_config> GetAdvanturestage(const pet_adventure_info& adventure) {
  return Tables().dict_pet_adventure_stage_config.Find(&pet_adventure_stage_config::id, adventure.adventure_stage);
}

// "(12, x, 15)" asks for monsters 12 and 15: spaces are trimmed, and pieces that aren't numbers or
// have no row are skipped.
std::vector<Ref<monster_config>> GetAdvantureMonsters(const pet_adventure_stage_config& adventureStage) {
  std::vector<Ref<monster_config>> monsters;
  const std::string ids = Replace(Replace(adventureStage.monster_id, "(", ""), ")", "");
  for (const std::string& piece : Split(ids, ',')) {
    const std::optional<int> id = TryParseInt(Trim(piece));
    if (!id) continue;
    if (const Ref<monster_config> monster = Tables().dict_monster_config.Find(&monster_config::id, *id)) {
      monsters.push_back(monster);
    }
  }
  return monsters;
}

std::string GetAdvantureName(const pet_adventure_info& adventure) {
  const Ref<pet_adventure_stage_config> stage = GetAdvanturestage(adventure);
  if (!stage || adventure.rare < 1 || adventure.rare > 6) return "";
  std::string name = "<color=" + UIFeatureCommon::RGBToHexColor(UIFeatureCommon::GetQualityColor(adventure.rare)) +
                     ">" + stage->name + (adventure.rare == 1 ? " </color>" : "</color>");
  // The mark for a paid refresh follows the closing tag, so it doesn't take the rarity's colour.
  if (adventure.is_diamond_refresh == 1) name += DataParserHelper::getMessage(4534);
  return name;
}

Ref<pet_adventure_info> GetPetAdventureInstance(int adventure_instance_id) {
  Ref<pet_adventure_info> found;
  for (const Ref<pet_adventure_info>& adventure : Store().my_pet_adventure_info_arr) {
    if (adventure->id == adventure_instance_id) found = adventure;
  }
  return found;
}

// Estimates the pet alone in slot 1 with the diamond rate off; an unknown mission scores 0 without
// an estimate.
int GetPetAdventureScore(int adventure_instance_id, int pet) {
  if (!GetPetAdventureInstance(adventure_instance_id)) return 0;
  return GetPetAdventureEffect(adventure_instance_id, pet, 0, 0, false).total_score;
}

int GetFreePetCountInAdvanter() {
  int free = static_cast<int>(GetAllMyPetsExceptFriendsPet().size());
  for (const Ref<pet_adventure_info>& adventure : Store().my_pet_adventure_info_arr) {
    // Only started missions hold pets: with 10 own pets and one such mission with two filled
    // slots, 8 are free.
    if (adventure->started != 1) continue;
    for (const int pet : {adventure->pet_1, adventure->pet_2, adventure->pet_3}) free -= pet != 0 ? 1 : 0;
  }
  return free;
}

// An unknown mission or stage also gives an empty list, which `CheckPetIsMatch` takes as no
// requirement.
std::vector<id_and_num> GetConditionsByAdventureInstanceId(int adventureId) {
  const Ref<pet_adventure_info> adventure = GetPetAdventureInstance(adventureId);
  if (!adventure) return {};
  const Ref<pet_adventure_stage_config> stage = GetAdvanturestage(*adventure);
  if (!stage || stage->rare_condition.empty()) return {};
  return DataParserHelper::getIdAndNumsFromString(stage->rare_condition);
}

// Each requirement is a minimum and all must hold: id 1 is for rarity, 2 for `big_star`, 3 for
// level, so id 3 with num 30 refuses a pet of level 29. Other ids are ignored.
bool CheckPetIsMatch(const pet_info& pet, const std::vector<id_and_num>& cond) {
  for (const id_and_num& need : cond) {
    if (need.id == 1 && pet.rare < need.num) return false;
    if (need.id == 2 && pet.big_star < need.num) return false;
    if (need.id == 3 && pet.level < need.num) return false;
  }
  return true;
}

Keyed<PetAdventure_effect> GetBestPetForAdventure(int adventure_instance_id) {
  const std::vector<id_and_num> conditions = GetConditionsByAdventureInstanceId(adventure_instance_id);
  // Each pet is estimated as `GetPetInfoInstance(id, 1)` finds it, the last idle own record of its kind, indexed
  // once rather than searched for each pet.
  std::unordered_map<int, Ref<pet_info>> idle;
  for (const Ref<pet_info>& pet : Store().my_pet_info_arr) {
    if (pet->friend_id == 0 && pet->adventure == 0) idle[pet->pet_id] = pet;
  }
  // The mission's stage is read once for all the pets.
  const AdventureRules::MissionDemands mission =
      AdventureRules::ReadMission(Tables(), GetPetAdventureInstance(adventure_instance_id), VipLevel());
  Keyed<PetAdventure_effect> best;
  std::vector<Ref<pet_info>> team;
  for (const Ref<pet_info>& pet : Store().my_pet_info_arr) {
    if (pet->adventure != 0 || pet->friend_id != 0 || !CheckPetIsMatch(*pet, conditions)) continue;
    const int id = pet->pet_id;
    team.clear();
    // `at` can't miss: a pet that got past the filter above is idle and the player's own, so the
    // first pass indexed its kind.
    if (id >= 1) team.push_back(idle.at(id));
    best.emplace_back(id, AdventureRules::Estimate(Tables(), mission, {id, 0, 0}, team, false));
  }
  // Stability matters: `GetSuitablePetForAdventure` takes pets from the top, so the order of equal
  // scores decides who is proposed.
  std::ranges::stable_sort(best, std::greater{}, [](const auto& entry) { return entry.second.total_score; });
  return best;
}

std::vector<int> GetSuitablePetForAdventure(int adventure_instance_id) {
  // An empty team is estimated just to learn how many monsters the mission has.
  const size_t monsters = GetPetAdventureEffect(adventure_instance_id, 0, 0, 0, false).monster_attribs.size();
  const Keyed<PetAdventure_effect> best = GetBestPetForAdventure(adventure_instance_id);
  if (best.size() < monsters) return {};
  std::vector<int> pets;
  // Two monsters and the ranking 7, 4, 9 propose 7 and 4, then a 0 for the third slot.
  for (size_t i = 0; i < monsters; ++i) pets.push_back(best[i].first);
  while (pets.size() < 3) pets.push_back(0);
  return pets;
}

std::vector<std::pair<int, PetAdventure_effect>> GetPet_Adventure_effect_list_SortByLevel(int adventureId) {
  const std::vector<id_and_num> conditions = GetConditionsByAdventureInstanceId(adventureId);
  const Keyed<PetAdventure_effect> best = GetBestPetForAdventure(adventureId);
  // Sorts a copy: the store's order is what the best-pet ties and the roster read.
  std::vector<Ref<pet_info>> pets = Store().my_pet_info_arr.ToVector();
  std::vector<std::pair<int, PetAdventure_effect>> byLevel;
  // The walk covers the whole store, where a friend's pet can share its id with a ranked own one,
  // so owner and requirements are checked again.
  for (const Ref<pet_info>& pet : SortPetLstByLevel(pets)) {
    const auto entry = std::ranges::find(best, pet->pet_id, [](const auto& e) { return e.first; });
    if (entry == best.end() || pet->friend_id != 0 || !CheckPetIsMatch(*pet, conditions)) continue;
    byLevel.emplace_back(pet->pet_id, entry->second);
  }
  return byLevel;
}

// Looks for the price of the next purchase: with 2 bought today, the row whose `times` is 3. If no
// such row gives a price, a VIP falls back to the row with `times` -1, and anyone else gets 0.
int GetBuyAdventureCount() {
  const std::vector<Ref<dailycost_config>> prices = UIFeatureShop::getlist_shop(ENUM_DAILY_BUY_DAILY_BUY_PET_ADVENTURE);
  const auto& daily = Store().my_character_daily_buy_info;
  const int bought = daily ? daily->pet_adventure_count : 0;
  const auto diamonds = [](const dailycost_config& row) -> std::optional<int> {
    const std::vector<std::string> parts = Split(row.cost, '*');
    // A price must read like "2*50", which gives 50. An unreadable first number also compares
    // unequal to 2, so it is refused as well.
    if (parts.size() != 2 || TryParseInt(parts[0]) != 2) return std::nullopt;
    return TryParseInt(parts[1]);
  };
  for (const Ref<dailycost_config>& row : prices) {
    if (row->times != bought + 1) continue;
    if (const std::optional<int> price = diamonds(*row)) return *price;
  }
  const auto& character = Store().my_character_info;
  if (UIFeatureChara::IsVip(character ? character->id : 0) <= 0) return 0;
  for (const Ref<dailycost_config>& row : prices) {
    if (row->times != -1) continue;
    if (const std::optional<int> price = diamonds(*row)) return *price;
  }
  return 0;
}

int GetNotVipCanBuyAdventureTimes() {
  return static_cast<int>(UIFeatureShop::getlist_shop(ENUM_DAILY_BUY_DAILY_BUY_PET_ADVENTURE).size());
}

std::vector<PetAdventure_Award> GetAdventureAwardList(const std::string& awardstr, int lootRate) {
  std::vector<PetAdventure_Award> awards;
  for (const std::string& raw : Split(awardstr, ')')) {
    // For "(3,10),(4,5)" the split leaves "(3,10" and ",(4,5". The comma has to go together with
    // its bracket first: if the bracket alone went, ",4,5" would split in three and be dropped.
    const std::string piece = Replace(Replace(raw, ",(", ""), "(", "");
    if (piece.empty() || piece == ",") continue;
    const std::vector<std::string> parts = Split(piece, ',');
    if (parts.size() != 2) continue;
    const std::optional<int> id = TryParseInt(Trim(parts[0]));
    const std::optional<int> count = TryParseInt(Trim(parts[1]));
    if (!id || !count) continue;
    awards.push_back({.Awardid = *id, .AwardCount = *count, .AwardRate = lootRate});
  }
  return awards;
}

std::vector<PetAdventure_Award> GetAdventureBestAwardLst(const pet_adventure_info& adventure_info) {
  std::vector<int> team = GetSuitablePetForAdventure(adventure_info.id);
  // A missing proposal is an empty list, which becomes three empty slots here; the indexing below
  // needs three entries.
  team.resize(3, 0);
  return GetAdventurAwardLst(adventure_info, team[0], team[1], team[2], false);
}

std::vector<PetAdventure_Award> GetAdventurAwardLst(const pet_adventure_info& adventure_info, int pet1, int pet2,
                                                    int pet3, bool addSuccessRate) {
  const PetAdventure_effect effect = GetPetAdventureEffect(adventure_info.id, pet1, pet2, pet3, addSuccessRate);
  // The extra loot is listed whatever its chance, unlike for a mission already running.
  return Awards(adventure_info, effect.base_loot_rate, effect.addtional_loot_rate, true);
}

// The stored rate holds both chances in one number: the first 100 are the base loot's and the
// excess the extra loot's. So 130 gives 100 and 30, 250 gives 100 and 100, and 80 gives 80 with no
// extra loot. Below 100 the extra rate goes negative, but is then unused.
std::vector<PetAdventure_Award> GetDoingAdventureAwardLst(const pet_adventure_info& adventure_info) {
  const int rate = adventure_info.success_rate;
  return Awards(adventure_info, std::min(rate, 100), std::min(rate - 100, 100), rate >= 101);
}

// The returned reference is the caller's own list, so a second call with 1 doubles the counts
// again.
std::vector<PetAdventure_Award>& GetFinalAward(std::vector<PetAdventure_Award>& BasicAward, int UsedDouble) {
  if (UsedDouble == 1) {
    for (PetAdventure_Award& award : BasicAward) award.AwardCount *= 2;
  }
  return BasicAward;
}

TimeSpan GetAdventureTime(const pet_adventure_info& adventure_info) {
  if (adventure_info.start_time.empty()) return {};
  return TimeManager::Now() - TimeManager::ParseTime(adventure_info.start_time);
}

int GetLeftSeconds(const std::string& time, int totalTime) {
  const TimeSpan elapsed = TimeManager::Now() - TimeManager::ParseTime(time);
  // Counted in 64 bits, as a long duration in seconds could overflow an int; the clamp then lets
  // the narrowing keep its sign.
  const std::int64_t left = totalTime * std::int64_t{60} - elapsed.Ticks() / TimeSpan::kTicksPerSecond;
  return static_cast<int>(
      std::clamp<std::int64_t>(left, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string GetLeftTimeString(const std::string& time, int totalTime) {
  return UIFeatureCommon::GetTimeString(GetLeftSeconds(time, totalTime));
}

// 3600 seconds are 1 hour and 3601 are 2. Less than an hour overdue gives 0, since a negative
// remainder adds nothing.
int GetLeftAboutHour(const std::string& time, int totalTime) {
  const int seconds = GetLeftSeconds(time, totalTime);
  return seconds / 3600 + (seconds % 3600 > 0 ? 1 : 0);
}

std::vector<Ref<pet_adventure_info>> SortAdventureInfoListByCompleteTime(
    const std::vector<Ref<pet_adventure_info>>& lst) {
  std::vector<Ref<pet_adventure_info>> finished;
  std::vector<Ref<pet_adventure_info>> running;
  for (const Ref<pet_adventure_info>& adventure : lst) {
    (CheckAdventureHaveFinished(*adventure) ? finished : running).push_back(adventure);
  }
  const auto left = [](const pet_adventure_info& adventure) {
    return GetLeftSeconds(adventure.start_time, adventure.final_duration);
  };
  // `left` reads the clock at each comparison, so results can shift by a second during the sort.
  // These swap loops stay within the list even then, where `std::sort` demands a consistent order.
  // Writing `i + 1 < size` keeps an empty list from wrapping below zero. Missions with equal time
  // may change places.
  for (size_t i = 0; i + 1 < running.size(); ++i) {
    for (size_t j = i + 1; j < running.size(); ++j) {
      if (left(*running[j]) < left(*running[i])) std::swap(running[i], running[j]);
    }
  }
  finished.insert(finished.end(), running.begin(), running.end());
  return finished;
}

}  // namespace tavu::UIFeaturePet
