// Treasure hunts: the missions on offer, a team sent on one, and what it brings back.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/adventure_rules.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/daily_rules.h"
#include "data/wire/daily_buy.h"
#include "data/wire/income_source.h"
#include "data/wire/pet_items.h"
#include "data/wire/system_unlock.h"
#include "engine/core/random.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "server/features/common/daily_limits.h"
#include "server/features/common/systems.h"
#include "server/features/pet/pets.h"

namespace tavu::server {

/// When the day's free offer of missions is next made. The missions of an offer go as they are collected, so an empty
/// list is no sign that the offer is due.
struct pet_hunt_offer : Record {
  TAVU_REFLECTED(pet_hunt_offer);
  // Text in kTimeFormat, compared as plain text with the current time. The record is kept in the
  // shared store under the character's id.
  std::string due;
};
TAVU_REFLECT(pet_hunt_offer, Record, due);

namespace {

constexpr int kExtraMissions = ENUM_DAILY_BUY_DAILY_BUY_PET_ADVENTURE;
// Its fields run from year to second at fixed width, so comparing two such texts with > or <= also
// orders them by time. PetAdventureRefresh relies on that.
constexpr const char* kTimeFormat = "yyyy-MM-dd HH:mm:ss";
constexpr int kHuntTech = 12;

// Falls back to default values when the table holds no settings. The fallback is static, so the
// returned reference stays valid after the call.
const pet_adventure_setting& Setting(const Request& request) {
  static const pet_adventure_setting defaults;
  return request.tables.s_pet_adventure_setting ? *request.tables.s_pet_adventure_setting : defaults;
}

/// Offered missions are replaced at the start of the next game day (05:00).
std::string NextRefresh(const Request& request) {
  // At 04:59 this gives today's 05:00; at exactly 05:00:00 or later the test below moves it to
  // tomorrow, so the result is always after the current time.
  DateTime next = DateTime::Parse(request.now.ToString("yyyy-MM-dd") + " 05:00:00");
  if (next <= request.now) next = next.AddSeconds(24 * 3600);
  return next.ToString(kTimeFormat);
}

int Vip(Player me) { return me.Info().is_vip; }

/// A stage of the character's level drawn by weight, and its mission.
void Offer(Request& request, Player me, bool paid) {
  const int level = me.Info().level;
  std::vector<Ref<pet_adventure_stage_config>> stages;
  int total = 0;
  for (const Ref<pet_adventure_stage_config>& stage : request.tables.dict_pet_adventure_stage_config) {
    // Leaving out weights of zero or less keeps the total above zero whenever a stage was found.
    // Both ends of the level range are included.
    if (stage->weight <= 0 || level < stage->level_min || level > stage->level_max) continue;
    stages.push_back(stage);
    total += stage->weight;
  }
  // With no stage for this level nothing is added. The free offer's loop counts the attempt all
  // the same, so it still ends.
  if (stages.empty()) return;
  int draw = Random::Range(0, total);
  Ref<pet_adventure_stage_config> stage = stages.back();
  // Each weight is taken off the draw until it falls below zero. With weights 30, 50 and 20, a
  // draw of 45 goes to 15 and then to -35, which picks the second stage.
  for (const Ref<pet_adventure_stage_config>& candidate : stages) {
    if ((draw -= candidate->weight) < 0) {
      stage = candidate;
      break;
    }
  }
  // The first row whose level range holds the player's level. There may be none: the mission then
  // has no loot texts and lasts the default four hours.
  const Ref<pet_adventure_loot_config> loot = request.tables.dict_pet_adventure_loot_config.Find(
      [&](const pet_adventure_loot_config& row) { return level >= row.level_min && level <= row.level_max; });
  const int rare = std::clamp(stage->rare, 1, 6);
  const auto byRare = [&](const pet_adventure_loot_config& row) -> const std::string& {
    // Indexed by rarity less one, so rarities 1 and 2 share the first list. The clamp above keeps
    // the index within the six entries.
    const std::string* lists[] = {&row.loot_rare_2, &row.loot_rare_2, &row.loot_rare_3,
                                  &row.loot_rare_4, &row.loot_rare_5, &row.loot_rare_6};
    return *lists[rare - 1];
  };
  const std::vector<int>& hours = DataParserHelper::getIntListFromString(loot ? loot->time_rate : "");

  // One above the highest id the player holds now: with missions 2 and 5 left, the next is 6, and
  // with none left it is 1 again. Ids are therefore unique only among the missions held, and may
  // return once one is collected.
  int next = 1;
  for (const Ref<pet_adventure_info>& row : me.Rows<pet_adventure_info>()) next = std::max(next, row->id + 1);
  pet_adventure_info& mission = me.Add<pet_adventure_info>();
  mission.id = next;
  mission.character_id = me.Id();
  mission.rare = rare;
  mission.adventure_stage = stage->id;
  mission.loot = loot ? byRare(*loot) : "";
  mission.loot_additional = loot ? loot->loot_additional : "";
  // The table gives hours and the mission keeps minutes: a drawn 3 becomes 180, and an empty list
  // gives 240.
  mission.duration = 60 * (hours.empty() ? 4 : hours[Random::Range(0, static_cast<int>(hours.size()))]);
  mission.refresh_time = NextRefresh(request);
  mission.is_diamond_refresh = paid ? 1 : 0;
}

int OfferedCount(const Request& request, Player me) {
  return Vip(me) > 0 ? Setting(request).vip_adventure_refresh_count : Setting(request).adventure_refresh_count;
}

/// A new player's first mission is the tutorial's: short, and with a known award.
void FirstMission(Request& request, Player me) {
  const pet_adventure_setting& setting = Setting(request);
  const Ref<pet_adventure_stage_config> stage =
      request.tables.dict_pet_adventure_stage_config.Get(setting.first_adventure_stage_id);
  // Without that stage in the table the player gets no tutorial mission, and PetAdventureRefresh,
  // finding none, goes on to the normal offer.
  if (!stage) return;
  pet_adventure_info& mission = me.Add<pet_adventure_info>();
  mission.id = 1;
  mission.character_id = me.Id();
  mission.rare = std::clamp(stage->rare, 1, 6);
  mission.adventure_stage = stage->id;
  mission.loot = "(" + setting.first_adventure_loot_id + ")";
  mission.duration = setting.first_adventure_time;
  mission.refresh_time = NextRefresh(request);
}

void PetAdventureRefresh(Request& request, int is_diamond) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PET_ADVENTURE);
  Require(is_diamond == 0 || is_diamond == 1, "There is no such refresh.", ErrorCode::BadRequest);
  // The client fills its list of offers from this reply, changed or not.
  request.SendMine<pet_adventure_info>();
  // Buying adds one mission and returns before the free offer is looked at, so it neither moves
  // the offer's due time nor clears old missions.
  if (is_diamond == 1) {
    // Without VIP the length of the price list is the day's limit: with three prices, counts 0 to
    // 2 may buy and 3 is refused. VIP players skip this limit.
    const int bought = me.One<character_daily_buy_info>().pet_adventure_count;
    Require(Vip(me) > 0 || bought < static_cast<int>(DailyRules::PriceList(request.tables, kExtraMissions, 0).size()),
            "You have bought all the missions you can today.", ErrorCode::NotEnough);
    PayDailyPurchase(request, me, kExtraMissions);
    Offer(request, me, true);
    return;
  }
  // Until the first mission has started, the tutorial's is the only one.
  if (me.One<character_statistic_info>().pet_adventure_count == 0 &&
      me.Rows<pet_adventure_info>().Find(&pet_adventure_info::adventure_stage,
                                         Setting(request).first_adventure_stage_id)) {
    return;
  }
  const std::string now = request.now.ToString(kTimeFormat);
  // The day's offer stands until its missions are due: those taken meanwhile are not made up for, even all of them.
  // Bought missions are the offer's extras: one bought before the day's offer came neither stands for it nor fills it.
  const int tutorial = Setting(request).first_adventure_stage_id;
  const auto offered_free = [&](const pet_adventure_info& mission) {
    return mission.adventure_stage != tutorial && mission.is_diamond_refresh == 0;
  };
  RecordList<pet_hunt_offer> offer = request.store.Shared<pet_hunt_offer>(me.Id());
  // Where an offer record exists, its due time alone decides. Without one, a free mission that has
  // not reached its refresh time shows that an offer was made, and the list is left as it is.
  const bool standing =
      offer.Count() > 0 ? offer.First()->due > now
                        : static_cast<bool>(me.Rows<pet_adventure_info>().Find([&](const pet_adventure_info& mission) {
                            return offered_free(mission) && mission.refresh_time > now;
                          }));
  if (standing) return;
  if (offer.Count() == 0) offer.Add(MakeRef<pet_hunt_offer>());
  // Taken from the same request time as the new missions' refresh times, so the offer and its
  // missions run out together.
  offer.First()->due = NextRefresh(request);
  // Bought missions that were never started lapse here too. A started one stays, however old,
  // until it is collected, since its pets are still tied to it.
  me.Rows<pet_adventure_info>().RemoveIf([&](const pet_adventure_info& mission) {
    return mission.started == 0 && !mission.refresh_time.empty() && mission.refresh_time <= now;
  });
  int offered = 0;
  for (const Ref<pet_adventure_info>& mission : me.Rows<pet_adventure_info>()) {
    // Free missions still waiting take up places in the new offer, while running and bought ones
    // don't. With a count of 4 and one waiting, three are made.
    offered += mission->started == 0 && mission->is_diamond_refresh == 0 ? 1 : 0;
  }
  for (; offered < OfferedCount(request, me); ++offered) Offer(request, me, false);
}

// Looks only among the player's own missions, so an id from elsewhere is refused. The reference is
// good only until the row is removed, as Collect does.
pet_adventure_info& OwnMission(Player me, int id) {
  return *Require(me.Rows<pet_adventure_info>().Find(&pet_adventure_info::id, id), "There is no such mission.");
}

int RunningLimit(const Request& request, Player me) {
  const Ref<vip_config> vip = request.tables.dict_vip_config.Get(Vip(me));
  // The VIP row adds to the base limit; a level without a row adds nothing.
  return Setting(request).adventure_count_one_time + (vip ? vip->pet_adventure : 0);
}

// A pet id of 0 leaves its slot empty. Conditions are checked before any diamonds are paid, and
// the mission and its pets are marked only after payment.
void PetAdventureStart(Request& request, int id, int pet_1, int pet_2, int pet_3, int is_double, int use_diamond) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PET_ADVENTURE);
  const pet_adventure_setting& setting = Setting(request);
  pet_adventure_info& mission = OwnMission(me, id);
  Require(mission.started == 0, "This mission has already started.");
  const Ref<pet_adventure_stage_config> stage =
      Require(request.tables.dict_pet_adventure_stage_config.Get(mission.adventure_stage), "This mission is gone.");

  int running = 0;
  // A mission whose time is up but which hasn't been collected still has started at 1, so it keeps
  // its place in the limit.
  for (const Ref<pet_adventure_info>& other : me.Rows<pet_adventure_info>()) running += other->started == 1 ? 1 : 0;
  Require(running < RunningLimit(request, me), "Too many missions are under way.", ErrorCode::NotEnough);
  const int dailyMax = Vip(me) > 0 ? setting.vip_daily_max_adventure_count : setting.daily_max_adventure_count;
  // A reference into the daily record, so the increment at the end is what counts this start
  // against the day's limit.
  int& today = me.One<character_daily_info>().pet_adventure_count;
  Require(today < dailyMax, "You have been on all the missions you can today.", ErrorCode::NotEnough);

  const std::array<int, 3> slots = {pet_1, pet_2, pet_3};
  const std::vector<id_and_num>& conditions = DataParserHelper::getIdAndNumsFromString(stage->rare_condition);
  std::vector<Ref<pet_info>> team;
  for (const int petId : slots) {
    if (petId == 0) continue;
    const Ref<pet_info> pet =
        me.Rows<pet_info>().Find([&](const pet_info& row) { return row.pet_id == petId && row.friend_id == 0; });
    Require(pet, "You don't have that pet.");
    Require(std::ranges::find(team, pet) == team.end(), "A pet can fill only one place.", ErrorCode::BadRequest);
    Require(pet->adventure == 0, "That pet is already on a mission.");
    for (const id_and_num& need : conditions) {
      // Ids 1, 2 and 3 ask for rarity, big stars and level. Any other id is compared with its own
      // number and so always passes.
      const int has = need.id == 1 ? pet->rare : need.id == 2 ? pet->big_star : need.id == 3 ? pet->level : need.num;
      Require(has >= need.num, "That pet doesn't meet the mission's needs.");
    }
    team.push_back(pet);
  }
  const std::vector<int>& monsters = DataParserHelper::getIntListFromString(stage->monster_id);
  const auto known = std::ranges::count_if(
      monsters, [&](int monster) { return request.tables.dict_monster_config.Get(monster) != nullptr; });
  // Monsters missing from the table ask for no pet, and no more than three are ever asked for:
  // four known monsters need three pets, two need two. At least one pet must go even when none is
  // known.
  Require(!team.empty() && std::ssize(team) >= std::min<std::ptrdiff_t>(known, 3), "Send a pet for each monster.");

  if (is_double == 1)
    me.Pay(ENUM_CONDITION_DIAMOND,
           me.Info().reborn > 0 ? setting.double_income_price_reborn : setting.double_income_price);
  if (use_diamond == 1) me.Pay(ENUM_CONDITION_DIAMOND, setting.diamond_buy_success_rate_cost);

  const Ref<pet_adventure_info> self = me.Rows<pet_adventure_info>().Find(&pet_adventure_info::id, id);
  // The slots keep their empty places while the team holds only the pets found: slots 7, 0, 9 come
  // with a team of two.
  const AdventureRules::PetAdventure_effect effect =
      AdventureRules::Estimate(request.tables, self, slots, team, Vip(me), use_diamond == 1);
  mission.started = 1;
  mission.start_time = request.now.ToString(kTimeFormat);
  // Stored by slot, gaps included, so that each pet lines up with the experience rate of the same
  // number when Collect reads them.
  mission.pet_1 = pet_1;
  mission.pet_2 = pet_2;
  mission.pet_3 = pet_3;
  // The sum may pass 100; Collect uses the part above 100 as the chance of the additional loot.
  mission.success_rate = effect.base_loot_rate + effect.addtional_loot_rate;
  mission.exp_rate_1 = effect.pet_1_exp_rate;
  mission.exp_rate_2 = effect.pet_2_exp_rate;
  mission.exp_rate_3 = effect.pet_3_exp_rate;
  mission.final_duration = effect.final_duration;
  mission.is_double = is_double == 1 ? 1 : 0;
  mission.buy_diamond_rate = use_diamond == 1 ? 1 : 0;
  // Kept with the mission, so the bonus the running hunt shows is what it brings, whatever is learnt meanwhile.
  mission.tech_add_rate = TechDelta(request, me, kHuntTech) / 100;
  // Marks the pet as busy, which keeps it out of other missions until Collect sets this back to 0.
  for (const Ref<pet_info>& pet : team) pet->adventure = mission.id;
  ++today;
  // Once this is above zero, PetAdventureRefresh no longer holds the player to the tutorial's
  // mission.
  ++me.One<character_statistic_info>().pet_adventure_count;
}

/// What each pet of the team learnt, for the award pop-up: no counter holds it, so the reply lists it by hand.
void ListPetExp(Request& request, int exp) {
  const auto entry = MakeRef<temp_bag_info>();
  entry->id = request.obtained.Count() + 1;
  entry->character_id = request.CharacterId();
  entry->item_id = kPetExpItem;
  entry->amount = exp;
  entry->source = ENUM_INCOME_SOURCE_ADVENTURE_COMMIT_EXP;
  request.obtained.Add(entry);
}

int SecondsLeft(const Request& request, const pet_adventure_info& mission) {
  const TimeSpan elapsed = request.now - DateTime::Parse(mission.start_time);
  // The duration is in minutes: 90 gives 5400 seconds, and after 4000 have passed 1400 are left.
  // Zero or less means the mission is over.
  return mission.final_duration * 60 - static_cast<int>(elapsed.Ticks() / TimeSpan::kTicksPerSecond);
}

void Collect(Request& request, Player me, pet_adventure_info& mission) {
  const int times = mission.is_double == 1 ? 2 : 1;
  const int rate = mission.success_rate;
  // At a rate of 130 the main loot is certain and the additional loot has a 30 in 100 chance. At
  // 100 or below the additional loot is never drawn.
  if (Random::Range(0, 100) < std::min(rate, 100)) me.Give(mission.loot, "adventure_commit", times);
  if (rate > 100 && Random::Range(0, 100) < std::min(rate - 100, 100)) {
    me.Give(mission.loot_additional, "adventure_commit_ex", times);
  }
  // Double income doubles the experience too, as the mission's pages promise.
  const int exp = AdventureRules::ExpByDuration(request.tables, mission.duration, mission.rare, Vip(me));
  const int rates[] = {mission.exp_rate_1, mission.exp_rate_2, mission.exp_rate_3};
  const int pets[] = {mission.pet_1, mission.pet_2, mission.pet_3};
  // The pop-up tells what every pet of the team learnt: the share of a slot that no skill favours alone.
  std::optional<int> everyPet;
  for (int slot = 0; slot < 3; ++slot) {
    if (pets[slot] == 0) continue;
    // The division drops its fraction before doubling. With 200 experience, a rate of 150 and
    // double income this is 600; a tech rate of 0.25 then adds 150, making 750.
    const int earned = exp * rates[slot] / 100 * times;
    const int gained = earned + static_cast<int>(mission.tech_add_rate * static_cast<float>(earned));
    everyPet = std::min(everyPet.value_or(gained), gained);
    const Ref<pet_info> pet =
        me.Rows<pet_info>().Find([&](const pet_info& row) { return row.pet_id == pets[slot] && row.friend_id == 0; });
    // A pet no longer owned is passed over, though its slot has already counted towards the
    // pop-up's figure.
    if (!pet) continue;
    // Freed before the growth check, so a pet that can't grow any further still comes back from
    // the mission.
    pet->adventure = 0;
    if (CanGrow(request, me, *pet)) Grow(request, me, *pet, gained);
  }
  // With no slot filled there is no smallest share, so the plain experience is listed, doubled
  // where the income is.
  if (exp > 0) ListPetExp(request, everyPet.value_or(exp * times));
  me.One<character_statistic_info>().pet_adventure_point += mission.rare;
  // Copied because the mission refers to the very row being removed. Callers must not touch their
  // reference after this call.
  const int id = mission.id;
  me.Rows<pet_adventure_info>().RemoveIf([&](const pet_adventure_info& row) { return row.id == id; });
}

/// 0 collects a finished mission; 1 finishes it at once for diamonds by the started hours left.
void PetAdventureCommit(Request& request, int id, int use_diamond) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_PET_ADVENTURE);
  pet_adventure_info& mission = OwnMission(me, id);
  Require(mission.started == 1 && !mission.start_time.empty(), "This mission hasn't started.");
  const int left = SecondsLeft(request, mission);
  if (left > 0) {
    Require(use_diamond == 1, "This mission isn't over yet.");
    // A started hour is paid in full: 3600 seconds left cost one hour, 3601 cost two. A mission
    // already over costs nothing, even if diamonds were offered.
    const int hours = left / 3600 + (left % 3600 > 0 ? 1 : 0);
    me.Pay(ENUM_CONDITION_DIAMOND, hours * Setting(request).quiick_finish_price);
  }
  Collect(request, me, mission);
}

/// Ends every running mission now; with `get_award` 1 also collects them.
void GMFinishAdventure(Request& request, int get_award) {
  const Player me = request.Me();
  // Moving the start back seven days leaves no time on any mission of up to 10080 minutes, so it
  // can then be collected the normal way.
  const std::string start = request.now.AddSeconds(-7 * 24 * 3600).ToString(kTimeFormat);
  std::vector<int> running;
  for (const Ref<pet_adventure_info>& mission : me.Rows<pet_adventure_info>()) {
    if (mission->started != 1) continue;
    mission->start_time = start;
    running.push_back(mission->id);
  }
  if (get_award != 1) return;
  // Works from the gathered ids, because Collect removes rows from the list that the loop above
  // walks through.
  for (const int id : running) Collect(request, me, OwnMission(me, id));
}

}  // namespace

void RegisterPetAdventure(Features& features) {
  // The offer record lives in the shared store, apart from the character's own rows, so it is
  // dropped here by the character's id.
  features.on_delete_character.push_back(
      [](Request& request, Player gone) { request.store.DropShared<pet_hunt_offer>(gone.Id()); });
  features.On("PetAdventureRefresh", PetAdventureRefresh);
  features.On("PetAdventureStart", PetAdventureStart);
  features.On("PetAdventureCommit", PetAdventureCommit);
  features.On("GMFinishAdventure", GMFinishAdventure);
  features.on_new_character.push_back(FirstMission);
}

}  // namespace tavu::server
