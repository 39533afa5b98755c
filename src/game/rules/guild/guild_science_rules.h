#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace tavu {

struct guild_tech_config;

// The guild's research as its panel lists it: one row per tech, with what the guild may do with it next.
enum class Guild_Tech_State { CAN_UNLOCK = 0, CAN_UPGRADE = 1, CANT_UPGRADE = 2, CANT_UNLOCK = 3, MAX = 4 };

struct MyGduildScienceSKill {
  int skill_id = -1;
  /// The guild's level of the tech, or 1 while it isn't unlocked (which the cell shows as level 0).
  int skill_level = -1;
  /// Funds for the next step; -1 when there is none to take.
  int skill_cost = -1;
  std::string skill_name;
  std::string skill_icon_name;
  std::string text_effect;
  std::string text_next_condition;
  Guild_Tech_State state = Guild_Tech_State::CANT_UNLOCK;
  /// The guild level that the next level waits for (CANT_UPGRADE).
  int limit_level = 0;
  /// The configuration row of the level shown, filled by the cell.
  int proto_config_id = 0;
};

namespace UIFeatureGuild {

/// The configuration row of a tech's level; empty if there is none.
Ref<guild_tech_config> GetTechLevel(int skill_id, int level);
/// A row per tech, in the table's order of their first levels, from the guild's techs, funds and level.
std::vector<MyGduildScienceSKill> GetMyGuildScience();
/// The rows for a panel: grouped by state on its first fill (empty `shown`), after that in the places of `shown`.
std::vector<MyGduildScienceSKill> OrderScience(std::vector<MyGduildScienceSKill> rows,
                                               const std::vector<MyGduildScienceSKill>& shown);

}  // namespace UIFeatureGuild
}  // namespace tavu
