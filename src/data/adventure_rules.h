#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ref.h"

namespace tavu {

class PrototypeStorage;
struct monster_config;
struct pet_adventure_info;
struct pet_adventure_stage_config;
struct pet_info;

/// What a pet team would achieve on a treasure-hunt mission. The client previews it; the practice server fixes the
/// same figures in the mission record when it starts, so both read it from here.
namespace AdventureRules {

struct AdventureAttrib_result {
  int id = 0;
  bool enable = false;
};
struct AdventureSkill_result {
  int id = 0;
  bool enable = false;
};

/// A map that lists its keys in the order they were inserted: panels show them in that order.
template <class V>
using Keyed = std::vector<std::pair<int, V>>;

struct PetAdventure_effect {
  int total_score = 0;
  /// The score worth a 100 % chance.
  int stage_score = 0;
  int base_loot_rate = 0;
  int addtional_loot_rate = 0;
  int base_duration = 0;
  int final_duration = 0;
  int pet_1_exp_rate = 100;
  int pet_2_exp_rate = 100;
  int pet_3_exp_rate = 100;
  int display_pet_exp = 0;
  int nopet_Base_loot_rate = 0;
  /// Pet id to its seek attributes; enabled ones answered a demand.
  Keyed<std::vector<AdventureAttrib_result>> pet_attribs;
  /// Monster id to the attribute types it demands; enabled ones were answered.
  Keyed<std::vector<AdventureAttrib_result>> monster_attribs;
  Keyed<std::vector<int>> active_skills;
  Keyed<std::vector<AdventureSkill_result>> pet_skills;

  std::string GetDebugInfo() const;
};

/// What a mission asks of every team, read once from its stage to estimate many teams on it.
struct MissionDemands {
  Ref<pet_adventure_info> mission;
  /// Empty for an absent mission, or one whose stage is gone.
  Ref<pet_adventure_stage_config> stage;
  /// As the stage names them, a monster named twice twice.
  std::vector<Ref<monster_config>> monsters;
  /// Monster id to the attribute types it demands, none answered yet.
  Keyed<std::vector<AdventureAttrib_result>> monster_attribs;
  /// A pet's experience for the mission's duration, with the VIP bonus.
  int baseExp = 0;
};
MissionDemands ReadMission(const PrototypeStorage& tables, const Ref<pet_adventure_info>& mission, int vip);

/// `slots` are the pet ids asked for in team slots 1 to 3; `team` those of them that may go, in slot order.
/// An absent mission, or one whose stage is gone, gives the empty estimate.
PetAdventure_effect Estimate(const PrototypeStorage& tables, const Ref<pet_adventure_info>& mission,
                             const std::array<int, 3>& slots, const std::vector<Ref<pet_info>>& team, int vip,
                             bool boughtRate);
PetAdventure_effect Estimate(const PrototypeStorage& tables, const MissionDemands& mission,
                             const std::array<int, 3>& slots, const std::vector<Ref<pet_info>>& team, bool boughtRate);
/// The experience one pet earns in `duration` minutes on a mission of that rarity, with the VIP bonus.
int ExpByDuration(const PrototypeStorage& tables, int duration, int rare, int vip);

}  // namespace AdventureRules
}  // namespace tavu
