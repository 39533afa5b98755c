/*
 * Works out what a pet team would get from an adventure mission: score, loot chances, duration and
 * experience. ReadMission resolves the mission's stage and monsters into a MissionDemands, and
 * Estimate plays a team against a copy of them, so one reading serves many teams. Pets are taken
 * in team order, each one's attributes before its skills. Points gather in total_score and become
 * percentages of stage_score only at the end.
 */
#include "data/adventure_rules.h"

#include <algorithm>
#include <cmath>

#include "data/conditions/data_parser_helper.h"
#include "data/prototype_storage.h"

namespace tavu::AdventureRules {

namespace {

// Finds the key's value or appends a fresh one. The reference points into a vector, so a later
// insertion into the same map may invalidate it; callers finish with one entry before adding the
// next.
template <class V>
V& Insert(Keyed<V>& map, int key) {
  for (auto& [id, value] : map) {
    if (id == key) return value;
  }
  return map.emplace_back(key, V{}).second;
}

/// A chance in percent, rounded up: a stage whose score is 0 gives none.
int Chance(float percent, int stageScore) {
  // Callers divide by the score before they get here. This return keeps the infinity or NaN of a
  // zero score away from the integer conversion below.
  if (stageScore == 0) return 0;
  return std::clamp(static_cast<int>(std::ceil(percent)), 0, 100);
}

struct Skill {
  bool active = false;
  int reduction = 0;
};

}  // namespace

// With 90 minutes at 100 an hour and a VIP bonus of 25, the base is 150, the multiplier 1.25, and
// 187.5 is rounded up to 188.
int ExpByDuration(const PrototypeStorage& tables, int duration, int rare, int vip) {
  const pet_adventure_exp_setting defaults;
  const pet_adventure_exp_setting& setting =
      tables.s_pet_adventure_exp_setting ? *tables.s_pet_adventure_exp_setting : defaults;
  float multiplier = 1;
  if (vip >= 1) {
    const Ref<vip_config> row = tables.dict_vip_config.Get(vip);
    // The level's own row decides the bonus; the general setting steps in only for a VIP level
    // that has no row.
    const int bonus = row ? row->pet_adventure_exp : setting.exp_vip_extra;
    multiplier = static_cast<float>(bonus) / 100.0f + 1.0f;
  }
  // Rarities other than 3, 4 and 5 all earn the rate of rarity 2.
  const int perHour = rare == 5   ? setting.exp_per_hour_5
                      : rare == 4 ? setting.exp_per_hour_4
                      : rare == 3 ? setting.exp_per_hour_3
                                  : setting.exp_per_hour_2;
  // Multiplying first keeps part-hours: 50 minutes at 90 an hour give 75, whereas 90 / 60 taken
  // first would give 50. Any fraction is dropped here, before the bonus is applied.
  const int base = duration * perHour / 60;
  const float exp = multiplier * static_cast<float>(base);
  return static_cast<int>(std::ceil(exp));
}

// Returns early with whatever is filled so far. The stage is set only once the mission is known,
// so a caller that finds a stage may rely on the mission too.
MissionDemands ReadMission(const PrototypeStorage& tables, const Ref<pet_adventure_info>& mission, int vip) {
  MissionDemands demands{.mission = mission};
  if (!mission) return demands;
  demands.stage = tables.dict_pet_adventure_stage_config.Get(mission->adventure_stage);
  if (!demands.stage) return demands;
  demands.baseExp = ExpByDuration(tables, mission->duration, mission->rare, vip);
  for (const int id : DataParserHelper::getIntListFromString(demands.stage->monster_id)) {
    const Ref<monster_config> monster = tables.dict_monster_config.Get(id);
    if (!monster) continue;
    demands.monsters.push_back(monster);
    // A stage naming one monster twice keeps its first demands: the map has one entry per monster.
    if (std::ranges::any_of(demands.monster_attribs, [&](const auto& entry) { return entry.first == id; })) continue;
    // The entry is made before its types are read, so a monster that demands nothing still
    // appears, with an empty list.
    auto& types = Insert(demands.monster_attribs, id);
    for (const int type : DataParserHelper::getIntListFromString(monster->pet_adventure_attrib)) {
      // Here the id field holds an attribute type. In pet_attribs the same field holds the id of
      // an attribute row, so the two can't be compared directly.
      types.push_back({.id = type});
    }
  }
  return demands;
}

PetAdventure_effect Estimate(const PrototypeStorage& tables, const Ref<pet_adventure_info>& mission,
                             const std::array<int, 3>& slots, const std::vector<Ref<pet_info>>& team, int vip,
                             bool boughtRate) {
  return Estimate(tables, ReadMission(tables, mission, vip), slots, team, boughtRate);
}

PetAdventure_effect Estimate(const PrototypeStorage& tables, const MissionDemands& demands,
                             const std::array<int, 3>& slots, const std::vector<Ref<pet_info>>& team, bool boughtRate) {
  PetAdventure_effect effect;
  // Testing the stage is enough to make both pointers below valid, because ReadMission sets no
  // stage without a mission.
  if (!demands.stage) return effect;
  const pet_adventure_info* const mission = demands.mission.Get();
  const pet_adventure_stage_config* const stage = demands.stage.Get();
  const std::vector<Ref<monster_config>>& monsters = demands.monsters;
  const pet_adventure_setting defaults;
  const pet_adventure_setting& setting = tables.s_pet_adventure_setting ? *tables.s_pet_adventure_setting : defaults;

  effect.base_duration = effect.final_duration = mission->duration;
  effect.stage_score = stage->treasure_rate;
  effect.total_score = stage->base_success_rate;
  if (mission->is_diamond_refresh >= 1) {
    // The bonus is a percentage of the full-chance score: a treasure_rate of 200 and a setting of
    // 10 add 20 points.
    effect.total_score += stage->treasure_rate * setting.diamond_refresh_success_rate_add / 100;
  }
  const int baseExp = demands.baseExp;
  effect.display_pet_exp = baseExp;
  // A copy, because answering changes the lists; the caller's demands stay unanswered for the next
  // team.
  effect.monster_attribs = demands.monster_attribs;

  // Holds the largest single cut in duration. Time skills don't add up.
  int reduction = 0;
  // Uses up the first open demand of this type, so one pet attribute answers at most one demand on
  // one monster. The answered demand moves to the end of its list: with 3, 5, 3 demanded, an
  // attribute of type 3 leaves 5, 3 and the answered 3.
  const auto answer = [&](int type) {
    for (auto& [monsterId, demands] : effect.monster_attribs) {
      const auto open = std::ranges::find_if(
          demands, [&](const AdventureAttrib_result& demand) { return demand.id == type && !demand.enable; });
      if (open == demands.end()) continue;
      // Copied out before the erase, which invalidates the iterator.
      AdventureAttrib_result answered = *open;
      answered.enable = true;
      demands.erase(open);
      demands.push_back(answered);
      return true;
    }
    return false;
  };
  // Adds a skill's effect to the estimate and returns whether its condition held. The result
  // decides if the skill is listed as active.
  const auto apply = [&](const pet_info& pet, const pet_adventure_skill_config& skill) -> bool {
    const int type = skill.type;
    if (type >= 1 && type <= 7) {
      if (stage->stage_map != type) return false;
      effect.total_score += skill.value;
    } else if (type >= 8 && type <= 14) {
      // Types 8 to 14 stand for races 1 to 7: type 10 needs a teammate of race 3. The pet itself
      // doesn't count.
      if (std::ranges::none_of(team, [&](const Ref<pet_info>& other) {
            return other->pet_id != pet.pet_id && other->race == type - 7;
          })) {
        return false;
      }
      effect.total_score += skill.value;
    } else if (type >= 15 && type <= 21) {
      // The same mapping for the monsters, shifted by 14: type 17 needs a monster of race 3 on the
      // stage.
      if (std::ranges::none_of(monsters,
                               [&](const Ref<monster_config>& monster) { return monster->race == type - 14; })) {
        return false;
      }
      effect.total_score += skill.value;
    } else if (type == 22) {
      // Durations are in minutes, so a value of 2 cuts 120. If a percentage skill cuts 90 in the
      // same team, the total cut stays 120.
      reduction = std::max(reduction, skill.value * 60);
    } else if (type == 23) {
      reduction = std::max(reduction, effect.base_duration * skill.value / 100);
    } else if (type == 24) {
      effect.pet_1_exp_rate += skill.value;
      effect.pet_2_exp_rate += skill.value;
      effect.pet_3_exp_rate += skill.value;
      // Each percentage is taken from the base, not the running figure: two skills of 20 on a base
      // of 100 show 140, not 144.
      effect.display_pet_exp += skill.value * baseExp / 100;
    } else if (type == 25) {
      int* rates[] = {&effect.pet_1_exp_rate, &effect.pet_2_exp_rate, &effect.pet_3_exp_rate};
      // Looks the pet up in the requested slots, since its position in the team shifts when an
      // earlier pet was left out.
      for (int slot = 0; slot < 3; ++slot) {
        if (slots[slot] == pet.pet_id) *rates[slot] += skill.value;
      }
    } else if (type == 26) {
      effect.total_score += skill.value * effect.stage_score / 100;
    } else {
      return false;
    }
    return true;
  };

  // Order matters: demands answered by an earlier pet are closed to later ones, which then gain no
  // points for the same type.
  for (const Ref<pet_info>& pet : team) {
    auto& attribs = Insert(effect.pet_attribs, pet->pet_id);
    auto& active = Insert(effect.active_skills, pet->pet_id);
    auto& skills = Insert(effect.pet_skills, pet->pet_id);
    for (const int id : {pet->adventure_attrib_1, pet->adventure_attrib_2, pet->adventure_attrib_3}) {
      // Ids below 1 and ids without a row are skipped, so they don't show up in the result lists
      // at all.
      if (id < 1) continue;
      const Ref<pet_adventure_attrib_config> row = tables.dict_pet_adventure_attrib_config.Get(id);
      if (!row) continue;
      AdventureAttrib_result result{.id = id};
      if (answer(row->type)) {
        effect.total_score += row->value;
        result.enable = true;
      }
      attribs.push_back(result);
    }
    for (const int id : {pet->adventure_skill_1, pet->adventure_skill_2}) {
      if (id < 1) continue;
      const Ref<pet_adventure_skill_config> row = tables.dict_pet_adventure_skill_config.Get(id);
      if (!row) continue;
      AdventureSkill_result result{.id = id};
      if (apply(*pet, *row)) {
        active.push_back(id);
        result.enable = true;
      }
      skills.push_back(result);
    }
  }
  effect.final_duration -= reduction;
  if (boughtRate) effect.total_score += effect.stage_score * setting.diamond_buy_success_rate_add;

  const auto percent = [&](int score) {
    return static_cast<float>(score) * 100.0f / static_cast<float>(effect.stage_score);
  };
  // A score of 130 on a stage of 100 gives a base chance of 100 and an additional one of 30. Below
  // the stage score the additional chance is clamped to 0.
  effect.base_loot_rate = Chance(percent(effect.total_score), effect.stage_score);
  effect.nopet_Base_loot_rate = Chance(percent(stage->base_success_rate), effect.stage_score);
  effect.addtional_loot_rate = Chance(percent(effect.total_score) - 100.0f, effect.stage_score);
  return effect;
}

std::string PetAdventure_effect::GetDebugInfo() const {
  std::string text;
  const auto line = [&](std::string_view label, int value) {
    text.append(label).append(std::to_string(value)).append("\n");
  };
  line("total_score:", total_score);
  line("stage_score:", stage_score);
  line("base_loot_rate:", base_loot_rate);
  line("addtional_loot_rate:", addtional_loot_rate);
  line("base_duration:", base_duration);
  line("final_duration:", final_duration);
  line("pet_1_exp_rate:", pet_1_exp_rate);
  line("pet_2_exp_rate:", pet_2_exp_rate);
  line("pet_3_exp_rate:", pet_3_exp_rate);
  line("display_pet_exp:", display_pet_exp);
  // Works for attribute and skill results alike, as both have an id and an enable flag. Active
  // skills are bare ids and get their own loop below.
  const auto flags = [&](std::string_view title, std::string_view key, std::string_view entry, const auto& map) {
    text.append(title).append("\n");
    for (const auto& [id, list] : map) {
      text.append("====").append(key).append("[").append(std::to_string(id)).append("]====:\n");
      for (const auto& result : list) {
        text.append("======").append(entry).append("[").append(std::to_string(result.id)).append("]:");
        text.append(result.enable ? "True" : "False").append("\n");
      }
    }
  };
  flags("==pet_attribs==", "pet_id", "attrib", pet_attribs);
  flags("==monster_attribs==", "mon_id", "attrib", monster_attribs);
  text.append("==active_skills==\n");
  for (const auto& [id, skills] : active_skills) {
    text.append("====pet_id[").append(std::to_string(id)).append("]====:\n");
    for (const int skill : skills) text.append("======skill[").append(std::to_string(skill)).append("]\n");
  }
  flags("==pet_skills==", "pet_id", "skill", pet_skills);
  return text;
}

}  // namespace tavu::AdventureRules
