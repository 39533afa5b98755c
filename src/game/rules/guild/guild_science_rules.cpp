/*
 * Turns the technology table and the guild's own techs into display rows, then puts those rows in
 * order for the panel. `GetMyGuildScience` makes one row per tech from its first level and uses
 * `GetTechLevel` to find the current and the next level. `OrderScience` takes that result together
 * with the rows shown before, so that a refresh doesn't move them about.
 */
#include "game/rules/guild/guild_science_rules.h"

#include <algorithm>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/core/text.h"

namespace tavu::UIFeatureGuild {
namespace {

constexpr MessageId kNeedsGuildLevel{4877};
constexpr MessageId kNotLearnt{4880};

std::string Next(const guild_tech_config& row) {
  return DataParserHelper::getMessage(Messages::kNext) + row.decription;
}

}  // namespace

Ref<guild_tech_config> GetTechLevel(int skill_id, int level) {
  return PrototypeStorage::Instance().dict_guild_tech_config.Find(
      [&](const guild_tech_config& row) { return row.skill_id == skill_id && row.skill_level == level; });
}

std::vector<MyGduildScienceSKill> GetMyGuildScience() {
  const DataStorage& store = DataStorage::Instance();
  // Without a guild record the level is 0, so each tech that asks for a higher one shows as
  // locked.
  const int guildLevel = store.my_guild_info ? store.my_guild_info->level : 0;
  std::vector<MyGduildScienceSKill> rows;
  for (const Ref<guild_tech_config>& first : PrototypeStorage::Instance().dict_guild_tech_config) {
    // The row of level 1 stands for its tech; a tech without such a row isn't listed.
    if (first->skill_level != 1) continue;
    MyGduildScienceSKill row;
    row.skill_name = first->name;
    row.skill_icon_name = first->icon;
    row.skill_id = first->skill_id;
    const Ref<guild_tech_info> owned = store.my_guild_tech_info_arr.Find(&guild_tech_info::skill_id, first->skill_id);
    if (owned) {
      row.skill_level = owned->skill_level;
      if (const Ref<guild_tech_config> current = GetTechLevel(row.skill_id, row.skill_level)) {
        row.text_effect = current->decription;
      }
      // The lack of a row for the next level is what marks a tech as complete, so a gap in a
      // tech's levels would end it early.
      if (const Ref<guild_tech_config> next = GetTechLevel(row.skill_id, row.skill_level + 1)) {
        row.text_next_condition = Next(*next);
        row.skill_cost = ParseInt(next->cost, -1);
        const int needed = ParseInt(next->condition);
        // With the tech at level 3, a level 4 row that asks for guild level 5 and a guild at level
        // 4, the state is CANT_UPGRADE and `limit_level` is 5. The cost is filled in either way.
        row.state = guildLevel < needed ? Guild_Tech_State::CANT_UPGRADE : Guild_Tech_State::CAN_UPGRADE;
        if (guildLevel < needed) row.limit_level = needed;
      } else {
        row.state = Guild_Tech_State::MAX;
      }
    } else {
      // The first level's row names the tech and its keys, but nothing is learnt yet: its effect is the next one.
      row.skill_level = first->skill_level;
      const int needed = ParseInt(first->condition);
      if (guildLevel < needed) {
        // `skill_cost` keeps its -1 here, unlike in CANT_UPGRADE.
        row.state = Guild_Tech_State::CANT_UNLOCK;
        row.text_effect = Next(*first);
        row.text_next_condition = Replace(DataParserHelper::getMessage(kNeedsGuildLevel), "%num%", ToText(needed));
      } else {
        row.state = Guild_Tech_State::CAN_UNLOCK;
        row.text_effect = DataParserHelper::getMessage(kNotLearnt);
        row.text_next_condition = Next(*first);
        row.skill_cost = ParseInt(first->cost, -1);
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<MyGduildScienceSKill> OrderScience(std::vector<MyGduildScienceSKill> rows,
                                               const std::vector<MyGduildScienceSKill>& shown) {
  if (shown.empty()) {
    // The state's number is the sort key, so renumbering `Guild_Tech_State` reorders the panel.
    // The stable sort keeps the table's order within a state.
    std::ranges::stable_sort(rows, {}, [](const MyGduildScienceSKill& row) { return static_cast<int>(row.state); });
    return rows;
  }
  std::vector<MyGduildScienceSKill> kept;
  for (const MyGduildScienceSKill& place : shown) {
    // The place comes from `shown` but the content from the new row, so a tech just upgraded stays
    // where it was with its new state. A tech that is only in one of the two lists is left out.
    const auto row = std::ranges::find(rows, place.skill_id, &MyGduildScienceSKill::skill_id);
    if (row != rows.end()) kept.push_back(*row);
  }
  return kept;
}

}  // namespace tavu::UIFeatureGuild
