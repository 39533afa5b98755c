#include <algorithm>
#include <cmath>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/wire/system_unlock.h"
#include "engine/core/text.h"
#include "server/core/features.h"
#include "server/features/common/pets.h"
#include "server/features/common/systems.h"

namespace tavu::server {
namespace {

constexpr int kSpeedTech = 16;
constexpr int kCapacityTech = 17;
constexpr std::size_t kMostPets = 3;
constexpr float kSecondsAnHour = 3600;
constexpr std::string_view kLootSource = "elite_loot";

/// A pet's worth to a gathering team, from its level and its stars.
void ScorePets(Player me) {
  for (const Ref<pet_info>& pet : me.Rows<pet_info>()) {
    pet->elite_stage_score = 10 * pet->level + 20 * pet->big_star + 10 * pet->big_awaken;
  }
}

const elite_stage_config& EliteOf(Request& request, int stage_id) {
  return *Require(request.tables.dict_elite_stage_config.Get(stage_id), "That is no elite stage.");
}

/// Only a band not yet beaten is fought; afterwards its site gathers.
void StartEliteBattle(Request& request, const stage_config& stage, const std::string&) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_ELITE_STAGE);
  Require(me.Meets(EliteOf(request, stage.id).condition), "That elite stage is not open to you yet.");
  const Ref<elite_stage_info> site = me.Rows<elite_stage_info>().Find(&elite_stage_info::stage_id, stage.id);
  Require(!site || site->cleared <= 0, "You have beaten that band already.");
}

/// A win, which only the start of a band not yet beaten allows, clears the stage, pays its loot once, and makes it a
/// site for a pet team.
void EndEliteBattle(Request& request, const stage_config& stage, const BattleReport& report) {
  const elite_stage_config& elite = EliteOf(request, stage.id);
  const Player me = request.Me();
  if (!report.won) return;
  elite_stage_info& record = me.FindOrAdd(&elite_stage_info::stage_id, stage.id);
  record.character_id = me.Info().id;
  record.cleared = 1;
  me.Give(elite.loot, "elite_boss");
  ScorePets(me);
}

/// The research bonus to gathering speed or to what a site holds: 1 until learnt.
float ResearchFactor(Request& request, Player me, int tech) {
  const Ref<tech_info> learnt = me.Rows<tech_info>().Find(&tech_info::tech_id, tech);
  if (!learnt) return 1;
  const Ref<tech_level_config> row = request.tables.dict_tech_level_config.Find(
      [&](const tech_level_config& each) { return each.tech_id == tech && each.level == learnt->level; });
  return row ? 1 + row->delta_effect / 100 : 1;
}

using Amounts = std::vector<id_and_float>;

Amounts Carried(const elite_stage_info& site, const Amounts& perHour) {
  Amounts carried = DataParserHelper::getIdAndFloatsFromString(site.last_calc_left);
  for (const id_and_float& resource : perHour) {
    if (std::ranges::none_of(carried, [&](const id_and_float& each) { return each.id == resource.id; })) {
      carried.push_back({resource.id, 0});
    }
  }
  return carried;
}

std::string Written(const Amounts& amounts) {
  std::string text;
  for (const id_and_float& each : amounts) {
    text += FormatText("{0}({1},{2})", text.empty() ? "" : "&", each.id, ToText(each.value));
  }
  return text;
}

/// Brings the site's store up to now at its team's rate, each resource up to what the site holds, as the client
/// predicts it.
void Settle(Request& request, Player me, elite_stage_info& site) {
  const elite_stage_config& elite = EliteOf(request, site.stage_id);
  const Amounts perHour = DataParserHelper::getIdAndFloatsFromString(elite.gather_loot_per_hour);
  Amounts amounts = Carried(site, perHour);
  const float hours =
      site.gathering != 0 && !site.last_calc_time.empty()
          ? std::max(0.0F, static_cast<float>((request.now - DateTime::Parse(site.last_calc_time)).TotalSeconds()) /
                               kSecondsAnHour)
          : 0.0F;
  const float speed = ResearchFactor(request, me, kSpeedTech);
  const float holds = ResearchFactor(request, me, kCapacityTech);
  for (const id_and_float& resource : perHour) {
    for (id_and_float& each : amounts) {
      if (each.id != resource.id) continue;
      const float most = resource.value * holds * elite.gather_loot_max;
      each.value = std::min(each.value + hours * resource.value * speed * site.gather_rate, std::max(most, each.value));
    }
  }
  site.last_calc_left = Written(amounts);
  site.last_calc_time = request.now.ToString();
}

int Score(Player me, const std::vector<int>& pets) {
  int score = 0;
  for (const int id : pets) {
    if (OwnsKind(me, id)) score += OwnPet(me, id).elite_stage_score;
  }
  return score;
}

void Withdraw(Player me, elite_stage_info& site) {
  for (const Ref<pet_info>& pet : me.Rows<pet_info>()) {
    if (pet->elite_stage_id == site.stage_id) pet->elite_stage_id = 0;
  }
  site.pet_group.clear();
  site.gathering = 0;
  site.gather_rate = 0;
}

/// Sends a team of the player's own pets to gather at a beaten site, or with no team withdraws the one there. Stage 0
/// with no team withdraws every team.
void EliteStageStart(Request& request, int stage_id, const std::string& pet_group) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_ELITE_STAGE);
  ScorePets(me);
  if (stage_id == 0) {
    Require(pet_group.empty(), "Choose the site for that team.", ErrorCode::BadRequest);
    for (const Ref<elite_stage_info>& site : me.Rows<elite_stage_info>()) {
      if (site->pet_group.empty()) continue;
      Settle(request, me, *site);
      Withdraw(me, *site);
    }
    return;
  }
  const elite_stage_config& elite = EliteOf(request, stage_id);
  const Ref<elite_stage_info> site = me.Rows<elite_stage_info>().Find(&elite_stage_info::stage_id, stage_id);
  Require(site && site->cleared > 0, "Beat that stage's band before you gather there.");
  const std::vector<int> pets = DataParserHelper::getIntListFromString(pet_group);
  Require(pets.size() <= kMostPets, "A team has at most three pets.", ErrorCode::BadRequest);
  for (const int id : pets) {
    // Any of the kind names why a lent one is refused; the player's own of the kind may stand beside it.
    Require(me.Rows<pet_info>().Find(&pet_info::pet_id, id), "That pet isn't yours.");
    Require(OwnsKind(me, id), "A friend's pet can't gather for you.");
    const pet_info& pet = OwnPet(me, id);
    Require(pet.elite_stage_id == 0 || pet.elite_stage_id == stage_id, "That pet is gathering elsewhere.");
    Require(std::ranges::count(pets, id) == 1, "A pet can only be in a team once.", ErrorCode::BadRequest);
  }
  const int least = elite.gather_min_power > 0 ? elite.gather_min_power : elite.gather_base_power / 10;
  const int score = Score(me, pets);
  Require(pets.empty() || score >= least, "That team is too weak to gather here.");
  Settle(request, me, *site);
  Withdraw(me, *site);
  if (pets.empty()) return;
  for (const int id : pets) OwnPet(me, id).elite_stage_id = stage_id;
  site->pet_group = pet_group;
  site->gathering = 1;
  site->gather_rate = elite.gather_base_power > 0
                          ? std::min(1.0F, static_cast<float>(score) / static_cast<float>(elite.gather_base_power))
                          : 1.0F;
}

/// Pays out the whole units gathered at a site, or at every site for stage 0, and keeps the fractions.
void EliteStageLoot(Request& request, int stage_id) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_ELITE_STAGE);
  bool paid = false;
  for (const Ref<elite_stage_info>& site : me.Rows<elite_stage_info>()) {
    if (stage_id != 0 && site->stage_id != stage_id) continue;
    if (site->cleared <= 0) continue;
    Settle(request, me, *site);
    Amounts amounts = DataParserHelper::getIdAndFloatsFromString(site->last_calc_left);
    for (id_and_float& each : amounts) {
      const int whole = static_cast<int>(each.value);
      if (whole < 1) continue;
      me.Give(each.id, whole, kLootSource);
      each.value -= static_cast<float>(whole);
      paid = true;
    }
    site->last_calc_left = Written(amounts);
    site->last_loot_time = request.now.ToString();
  }
  Require(paid, "There is nothing to collect yet.");
}

/// Fills a gathering site at once, for diamonds by how much it lacks.
void EliteStageBoost(Request& request, int stage_id) {
  const Player me = request.Me();
  RequireSystemOpen(request, me, ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_ELITE_STAGE);
  const elite_stage_config& elite = EliteOf(request, stage_id);
  const Ref<elite_stage_info> site = me.Rows<elite_stage_info>().Find(&elite_stage_info::stage_id, stage_id);
  Require(site && site->gathering != 0, "No team is gathering there.");
  Settle(request, me, *site);
  const float holds = ResearchFactor(request, me, kCapacityTech);
  const Amounts perHour = DataParserHelper::getIdAndFloatsFromString(elite.gather_loot_per_hour);
  Amounts amounts = Carried(*site, perHour);
  // The least filled resource sets the price, as the panel shows it.
  float fill = holds * 100;
  for (const id_and_float& resource : perHour) {
    for (id_and_float& each : amounts) {
      if (each.id != resource.id || resource.value <= 0) continue;
      const float most = resource.value * holds * elite.gather_loot_max;
      if (each.value < most) fill = std::min(fill, each.value * 100 / (holds * resource.value * elite.gather_loot_max));
      each.value = std::max(each.value, most);
    }
  }
  const int price = static_cast<int>(
      std::ceil(holds * static_cast<float>(elite.gather_boost_diamond) * (holds * 100 - fill) / (holds * 100)));
  Require(price > 0, "That site is full already.");
  me.Pay(ENUM_CONDITION_DIAMOND, price);
  site->last_calc_left = Written(amounts);
}

}  // namespace

void RegisterEliteStages(Features& features) {
  features.battles[StageKind::Elite] = {.start = StartEliteBattle, .end = EndEliteBattle, .ends_follow_start = true};
  features.On("EliteStageStart", EliteStageStart);
  features.On("EliteStageLoot", EliteStageLoot);
  features.On("EliteStageBoost", EliteStageBoost);
}

}  // namespace tavu::server
