/*
 * Estimates what the elite gathering sites hold between two server settlements, and manages the
 * pets chosen for the boss fight or the gathering team. An estimate takes the amounts carried at
 * the last settlement and adds the hours passed times the hourly rate; one tech effect scales the
 * rate, the other the cap. The results go to the shared panel variables or back to the caller,
 * while the stored site records are just read. The open stage ids steer the selection calls and
 * RefreshCurrCollectionState, so a panel has to set its id before calling them.
 */
#include "game/rules/campaign/elite_gathering.h"

#include <algorithm>

#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/core/math.h"
#include "engine/core/text.h"
#include "game/rules/science/science_rules.h"
#include "shell/time_manager.h"

namespace tavu::UIFeatureEliteStage {
namespace {

constexpr float kSecondsPerHour = 3600;
constexpr int kChapterStride = 1000;
constexpr int kChapterFirstStage = 100001;
constexpr int kNoTeam = 3141;

float Speed() { return UIFeaturePersonalScience::GetCurrTechEffect(kSpeedTech, false); }
float Capacity() { return UIFeaturePersonalScience::GetCurrTechEffect(kCapacityTech, false); }

/// Since the last settlement; may be negative when the settlement lies ahead of the clock.
float HoursSince(const elite_stage_info& site) {
  // A site with no settlement time counts as no time passed, so the estimate is just what it
  // carried.
  if (site.last_calc_time.empty()) return 0;
  // The division is done in float to keep parts of an hour: 5400 seconds give 1.5.
  return static_cast<float>(TimeManager::GetPassedTime(site.last_calc_time)) / kSecondsPerHour;
}

int Reached() {
  // Progress reads as 0 as long as the statistic record is absent, so callers need no null check
  // of their own.
  const auto& statistic = DataStorage::Instance().my_character_statistic_info;
  return statistic ? statistic->stage_progress : 0;
}

Ref<elite_stage_info> SiteOf(int stageId) {
  return DataStorage::Instance().my_elite_stage_info_arr.Find(&elite_stage_info::stage_id, stageId);
}

/// What the site carried at its last settlement; nothing carried reads as none of each resource.
std::vector<id_and_float> Carried(const elite_stage_info& site, const std::vector<id_and_float>& base) {
  std::vector<id_and_float> carried = DataParserHelper::getIdAndFloatsFromString(site.last_calc_left);
  // The callers look up each base resource by id and skip those they can't find. Zero entries
  // copied from the base list make sure that a site with nothing carried still gets an estimate.
  if (carried.empty()) {
    carried = base;
    for (id_and_float& entry : carried) entry.value = 0;
  }
  return carried;
}

}  // namespace

// Closes both panels and empties both selections. The last fill, remaining time and income stay as
// they are until they are next computed.
void ClearData() {
  currCollectionStageId = 0;
  currStageId = 0;
  SelectPets.clear();
  SelectCollectPets.clear();
}

int GetCurStageMaxPetCounts() {
  const auto& stages = PrototypeStorage::Instance().dict_stage_config;
  const int reached = Reached();
  Ref<stage_config> next = stages.Find(&stage_config::progress, reached + 1);
  // Past the last stage the positions stay those of the chapter reached.
  if (!next) next = stages.Find(&stage_config::progress, reached);
  // Chapter 2 gives two positions and chapter 7 gives three, because of the cap. With no matching
  // stage row there are none.
  return next ? std::min(next->chapter_id, maxSelectPetCounts) : 0;
}

// Positions count from 0: position 0 looks up stage 100001 and position 2 looks up 102001. The
// result is one less than that stage's progress, because reaching the stage before it is enough. A
// first stage with progress 61 gives 60.
int GetPositionUnlockStageProgress(int position) {
  const Ref<stage_config> first =
      PrototypeStorage::Instance().dict_stage_config.Get(position * kChapterStride + kChapterFirstStage);
  return first ? first->progress - 1 : -1;
}

bool IsUnlockPosition(int position) {
  const int needed = GetPositionUnlockStageProgress(position);
  // The first test catches the -1 of a missing chapter, which any progress would otherwise
  // satisfy.
  return needed >= 0 && Reached() >= needed;
}

namespace {

/// The open panel's selection and its room: the boss panel's positions, else the gathering team.
std::vector<int>* OpenSelection(std::size_t& room) {
  // The boss panel is asked first, so it wins if both ids are set. The pointer leads to the shared
  // vector itself, so callers change the selection in place.
  if (currStageId >= 1) {
    // A negative count cast to an unsigned size would turn into a huge room, hence the lower bound
    // of 0.
    room = static_cast<std::size_t>(std::max(GetCurStageMaxPetCounts(), 0));
    return &SelectPets;
  }
  if (currCollectionStageId >= 1) {
    room = maxSelectPetCounts;
    return &SelectCollectPets;
  }
  return nullptr;
}

}  // namespace

bool SelectPet(int petid) {
  std::size_t room = 0;
  std::vector<int>* selection = OpenSelection(room);
  // Room is tested before duplicates, so choosing a pet again in a full selection also returns
  // false.
  if (!selection || selection->size() >= room) return false;
  if (std::ranges::find(*selection, petid) == selection->end()) selection->push_back(petid);
  return true;
}

bool UndoPet(int petid) {
  // Unlike SelectPet, this goes on to the gathering team when the boss selection didn't hold the
  // pet. The result tells whether something was removed.
  if (currStageId > 0 && std::erase(SelectPets, petid) > 0) return true;
  return currCollectionStageId >= 1 && std::erase(SelectCollectPets, petid) > 0;
}

bool SelectionFull() {
  std::size_t room = 0;
  const std::vector<int>* selection = OpenSelection(room);
  // With no panel open this is false, so a failed SelectPet doesn't by itself mean that the
  // selection is full.
  return selection && selection->size() >= room;
}

int GetPetStageScoreSum(const std::vector<int>& petids) {
  int sum = 0;
  const auto& pets = DataStorage::Instance().my_pet_info_arr;
  for (const int id : petids) {
    // An id with no stored pet adds nothing to the sum.
    if (const Ref<pet_info> pet = pets.Find(&pet_info::pet_id, id)) sum += pet->elite_stage_score;
  }
  return sum;
}

Ref<elite_stage_info> GetCurrEliteStageInfo() { return SiteOf(currCollectionStageId); }

// Each resource is estimated by itself and stops at its cap. The slowest one decides the display:
// the remaining time is the longest of all, the fill the lowest. Take 10 per hour, a store of 8
// hours and both effects and the site's rate at 1: 20 carried plus 2 hours make 40 of 80, so the
// fill is 50 and 14400 seconds remain.
void RefreshCurrCollectionState() {
  const Ref<elite_stage_info> site = GetCurrEliteStageInfo();
  const Ref<elite_stage_config> row = PrototypeStorage::Instance().dict_elite_stage_config.Get(currCollectionStageId);
  const float speed = Speed();
  const float capacity = Capacity();
  currCollectionStageLeftTime = 0;
  // Starts at the top because the loop can just lower it; resources at their cap leave it
  // untouched.
  currCollectionProgress = RoundToInt(capacity * 100);
  currCollectionProgress_f = static_cast<float>(currCollectionProgress);
  bool ready = false;
  if (site && row) {
    const std::vector<id_and_float> base = DataParserHelper::getIdAndFloatsFromString(row->gather_loot_per_hour);
    std::vector<id_and_float> carried = DataParserHelper::getIdAndFloatsFromString(site->last_calc_left);
    currCcllectIncome = carried;
    if (currCcllectIncome.empty()) carried = currCcllectIncome = Carried(*site, base);
    // A settlement ahead of the clock would give negative hours and eat into the carried amounts,
    // so it counts as 0.
    const float hours = std::max(HoursSince(*site), 0.0F);
    for (const auto& [id, perHour] : base) {
      const auto left = std::ranges::find(carried, id, &id_and_float::id);
      if (left == carried.end()) continue;
      // Carried amounts and income hold the same entries in the same order, so an index found in
      // one is valid in the other.
      const auto index = left - carried.begin();
      const float rate = perHour * (speed * site->gather_rate);
      const float amount = left->value + hours * rate;
      const float full = perHour * capacity * row->gather_loot_max;
      if (amount >= full) {
        currCcllectIncome[index].value = full;
      } else {
        currCcllectIncome[index].value = amount;
        // A rate of 0 would divide by zero below, and such a resource never fills, so it adds no
        // time.
        if (rate > 0) {
          currCollectionStageLeftTime =
              std::max(currCollectionStageLeftTime, static_cast<int>((full - amount) / rate * kSecondsPerHour));
        }
        currCollectionProgress_f =
            std::min(amount * 100 / (capacity * perHour * row->gather_loot_max), currCollectionProgress_f);
        currCollectionProgress_f = std::min(capacity * 100, currCollectionProgress_f);
        // The cast drops the fraction, so 99.9 shows as 99 and not as full.
        currCollectionProgress = static_cast<int>(currCollectionProgress_f);
      }
      ready |= amount >= 1;
    }
  }
  // Without one whole unit of some resource there is nothing to collect, so the shown fill is 0,
  // while the float value keeps its fraction.
  if (!ready) currCollectionProgress = 0;
}

bool CanOneKeyAward() {
  const float speed = Speed();
  for (const Ref<elite_stage_info>& site : DataStorage::Instance().my_elite_stage_info_arr) {
    const Ref<elite_stage_config> row = PrototypeStorage::Instance().dict_elite_stage_config.Get(site->stage_id);
    for (const auto& [id, amount] : DataParserHelper::getIdAndFloatsFromString(site->last_calc_left)) {
      // Whole units already carried count even when the site no longer gathers; the estimate below
      // needs a gathering site and its config row.
      if (amount >= 1) return true;
      if (site->gathering < 1 || !row) continue;
      const std::vector<id_and_float>& base = DataParserHelper::getIdAndFloatsFromString(row->gather_loot_per_hour);
      const auto perHour = std::ranges::find(base, id, &id_and_float::id);
      // With 0.4 carried and half an hour at 2 per hour the site reaches 1.4, which is enough.
      if (perHour != base.end() && amount + HoursSince(*site) * perHour->value * (speed * site->gather_rate) >= 1) {
        return true;
      }
    }
  }
  return false;
}

bool AnyTeamOut() {
  // The server withdraws the sites that hold a team, gathering or full.
  return std::ranges::any_of(DataStorage::Instance().my_elite_stage_info_arr,
                             [](const Ref<elite_stage_info>& site) { return site && !site->pet_group.empty(); });
}

bool IsTimeOut(int stage_id, int& progress) {
  progress = 0;
  const Ref<elite_stage_info> site = SiteOf(stage_id);
  const Ref<elite_stage_config> row = PrototypeStorage::Instance().dict_elite_stage_config.Get(stage_id);
  // An unknown site or stage is reported as timed out, with progress 0.
  if (!site || !row) return true;

  const float speed = Speed();
  const float capacity = Capacity();
  const float hours = HoursSince(*site);
  const std::vector<id_and_float> base = DataParserHelper::getIdAndFloatsFromString(row->gather_loot_per_hour);
  const std::vector<id_and_float> carried = Carried(*site, base);
  int fill = RoundToInt(capacity * 100);
  bool full = true;
  bool ready = false;
  for (const auto& [id, perHour] : base) {
    const auto left = std::ranges::find(carried, id, &id_and_float::id);
    if (left == carried.end()) continue;
    const float amount = left->value + hours * perHour * (speed * site->gather_rate);
    if (amount >= perHour * capacity * row->gather_loot_max) continue;
    full = false;
    ready |= amount >= 1;
    // The percentage is of the unwidened store, so it can pass 100. With 10 per hour, 8 hours and
    // a capacity effect of 1.2 the cap is 96, and 88 units read as 110.
    fill = std::min(fill, RoundToInt(amount * 100 / (perHour * row->gather_loot_max)));
  }
  // Here ready is set just by resources below their cap. If all are capped this returns true; if
  // the unfilled ones hold less than one unit each it returns false. Progress stays 0 in both
  // cases.
  if (!ready) return full;
  progress = fill;
  return false;
}

// Tries one pet, then the strongest with a partner, then the two strongest with a third, and each
// time takes the weakest last member that still reaches the base power. With a base of 100 and
// scores 70, 50, 40 and 20, no pet will do alone, and the pair is 70 and 40.
int OnKeyArray(int stage_id, std::string& pet_group, const std::optional<std::vector<int>>& skip_pet_id) {
  std::vector<Ref<pet_info>> pets = DataStorage::Instance().my_pet_info_arr.FindAll(
      [=](const pet_info& pet) { return pet.elite_stage_id == 0 || pet.elite_stage_id == stage_id; });
  // The search relies on this falling order. Pets with equal scores keep their stored order, so
  // the proposal doesn't change between calls on the same data.
  std::ranges::stable_sort(pets, std::greater{}, &pet_info::elite_stage_score);
  if (skip_pet_id && !skip_pet_id->empty()) {
    std::erase_if(pets, [&](const Ref<pet_info>& pet) {
      return std::ranges::find(*skip_pet_id, pet->pet_id) != skip_pet_id->end();
    });
  }
  // Cleared before the first return, so a failed call doesn't hand back an old team.
  pet_group.clear();
  const Ref<elite_stage_config> row = PrototypeStorage::Instance().dict_elite_stage_config.Get(stage_id);
  if (!row) return -1;
  if (pets.empty()) return kNoTeam;
  const int base = row->gather_base_power;
  // With no minimum set, a tenth of the base power serves, rounded down: 1250 gives 125.
  const int least = row->gather_min_power != 0 ? row->gather_min_power : row->gather_base_power / 10;
  const auto score = [&](std::size_t i) { return pets[i]->elite_stage_score; };
  const auto id = [&](std::size_t i) { return pets[i]->pet_id; };
  // The last of the candidates from `from` on that still reaches `base` with `others`: the weakest that will do.
  const auto weakest = [&](std::size_t from, int others) -> std::optional<std::size_t> {
    std::optional<std::size_t> last;
    // Scores fall along the list, so the first miss ends the search.
    for (std::size_t i = from; i < pets.size() && others + score(i) >= base; ++i) last = i;
    return last;
  };

  if (const auto alone = weakest(0, 0)) {
    pet_group = ToText(id(*alone));
    return 0;
  }
  if (pets.size() == 1) {
    if (score(0) < least) return kNoTeam;
    pet_group = ToText(id(0));
    return 0;
  }
  if (const auto partner = weakest(1, score(0))) {
    pet_group = FormatText("{0},{1}", id(0), id(*partner));
    return 0;
  }
  // Two pets have to be settled here, since the last fallback reads a third one.
  if (pets.size() == 2) {
    if (score(0) + score(1) < least) return kNoTeam;
    pet_group = FormatText("{0},{1}", id(0), id(1));
    return 0;
  }
  if (const auto third = weakest(2, score(0) + score(1))) {
    pet_group = FormatText("{0},{1},{2}", id(0), id(1), id(*third));
    return 0;
  }
  if (score(0) + score(1) + score(2) < least) return kNoTeam;
  pet_group = FormatText("{0},{1},{2}", id(0), id(1), id(2));
  return 0;
}

}  // namespace tavu::UIFeatureEliteStage
