/*
 * Checks the guild science panel: the state, cost and texts of each tech, and the order in which
 * techs are listed. The fixture sets a guild of level 4 and a table of techs; the techs it owns
 * come from Own, which a test can call again to move the guild forward. GetMyGuildScience builds
 * the rows from these, and OrderScience then places them, using the list from the previous fill if
 * there is one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "engine/core/text.h"
#include "game/rules/guild/guild_science_rules.h"
#include "tests/support/data/stores.h"
#include "tests/support/game/entered_player.h"

namespace tavu {
namespace {

using namespace UIFeatureGuild;
using State = Guild_Tech_State;

// Holds a %num% mark that the rule fills with the level needed.
constexpr MessageId kNeedsGuildLevel{4877};
constexpr MessageId kNext{4879};
constexpr MessageId kNotLearnt{4880};

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }

/// A guild of level 4 with funds 500, and techs 90 to 95 of the test's own.
class GuildScienceRules : public testing::Test {
 protected:
  void SetUp() override {
    InstallLocalPlayer();
    // Condition is the guild level a tech level needs and cost is its price. Against level 4, tech
    // 90 needs 5 and stays locked, 94 needs exactly 4 and can be unlocked, and the second level of
    // 93 needs 6 and holds it back.
    AddTableRows("guild_tech_config", R"([
        {"id": 9001, "skill_id": 90, "skill_level": 1, "name": "Far", "decription": "far 1", "cost": "10", "condition": "5"},
        {"id": 9101, "skill_id": 91, "skill_level": 1, "name": "Done", "decription": "done 1", "cost": "10", "condition": "1"},
        {"id": 9102, "skill_id": 91, "skill_level": 2, "name": "Done", "decription": "done 2", "cost": "20", "condition": "1"},
        {"id": 9201, "skill_id": 92, "skill_level": 1, "name": "Odd", "decription": "odd 1", "cost": "10", "condition": "1"},
        {"id": 9301, "skill_id": 93, "skill_level": 1, "name": "Wait", "decription": "wait 1", "cost": "10", "condition": "1"},
        {"id": 9302, "skill_id": 93, "skill_level": 2, "name": "Wait", "decription": "wait 2", "cost": "30", "condition": "6"},
        {"id": 9401, "skill_id": 94, "skill_level": 1, "name": "New", "icon": "Tech_Paw", "decription": "new 1", "cost": "40", "condition": "4"},
        {"id": 9402, "skill_id": 94, "skill_level": 2, "name": "New", "decription": "new 2", "cost": "50", "condition": "4"},
        {"id": 9501, "skill_id": 95, "skill_level": 1, "name": "Up", "decription": "up 1", "cost": "10", "condition": "1"},
        {"id": 9502, "skill_id": 95, "skill_level": 2, "name": "Up", "decription": "up 2", "cost": "60", "condition": "2"}])");
    BindReply({{"character_info", R"({"id": 1, "guild_id": 100001})"},
               {"guild_info", R"({"id": 100001, "level": 4, "money": 500})"}});
    // 90 and 94 are absent and so not learnt. 92 is owned at level 3 though the table knows just
    // its first level, which tests a level without a row.
    Own(R"([{"guild_id": 100001, "skill_id": 91, "skill_level": 2}, {"guild_id": 100001, "skill_id": 92, "skill_level": 3},
            {"guild_id": 100001, "skill_id": 93, "skill_level": 1}, {"guild_id": 100001, "skill_id": 95, "skill_level": 1}])");
  }

  // Replaces the whole set of owned techs, so a test must list those that stay the same too.
  static void Own(const std::string& techs) { BindReply({{"guild_tech_info", techs}}); }

  /// The test's techs among the sample's.
  static std::vector<MyGduildScienceSKill> Ours(const std::vector<MyGduildScienceSKill>& rows) {
    // Filters without sorting, so the relative order of the test's techs survives and can be
    // compared.
    std::vector<MyGduildScienceSKill> ours;
    for (const MyGduildScienceSKill& row : rows) {
      if (row.skill_id >= 90 && row.skill_id <= 95) ours.push_back(row);
    }
    return ours;
  }
  static std::vector<int> Ids(const std::vector<MyGduildScienceSKill>& rows) {
    std::vector<int> ids;
    for (const MyGduildScienceSKill& row : Ours(rows)) ids.push_back(row.skill_id);
    return ids;
  }
};

TEST_F(GuildScienceRules, EachTechTakesTheStateItsLevelsAndTheGuildsLevelGiveIt) {
  const std::vector<MyGduildScienceSKill> rows = Ours(GetMyGuildScience());
  // Stops the test on a wrong size, since the loop below uses the same index for both lists.
  ASSERT_EQ(rows.size(), 6u);
  struct Expected {
    int id;
    State state;
    int level, cost, limit;
    std::string effect, next;
  };
  // A cost of -1 means there is nothing to buy: the tech is locked by guild level or at its top.
  // The limit is filled when an upgrade is held back, as with 93 and its 6; locked 90 leaves it at
  // 0 and tells the level in the text. Unlearnt techs show level 1. For 95 the cost of 60 is that
  // of the next level, not the one owned.
  const Expected expected[] = {
      {90, State::CANT_UNLOCK, 1, -1, 0, Message(kNext) + "far 1", Replace(Message(kNeedsGuildLevel), "%num%", "5")},
      {91, State::MAX, 2, -1, 0, "done 2", ""},
      {92, State::MAX, 3, -1, 0, "", ""},  // No row of its level.
      {93, State::CANT_UPGRADE, 1, 30, 6, "wait 1", Message(kNext) + "wait 2"},
      {94, State::CAN_UNLOCK, 1, 40, 0, Message(kNotLearnt), Message(kNext) + "new 1"},
      {95, State::CAN_UPGRADE, 1, 60, 0, "up 1", Message(kNext) + "up 2"},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(expected[i].id);
    EXPECT_EQ(rows[i].skill_id, expected[i].id);
    EXPECT_EQ(rows[i].state, expected[i].state);
    EXPECT_EQ(rows[i].skill_level, expected[i].level);
    EXPECT_EQ(rows[i].skill_cost, expected[i].cost);
    EXPECT_EQ(rows[i].limit_level, expected[i].limit);
    EXPECT_EQ(rows[i].text_effect, expected[i].effect);
    EXPECT_EQ(rows[i].text_next_condition, expected[i].next);
  }
  EXPECT_EQ(rows[4].skill_name, "New");
  EXPECT_EQ(rows[4].skill_icon_name, "Tech_Paw");
}

TEST_F(GuildScienceRules, TheFirstFillGroupsByStateAndLaterOnesKeepEveryTechInItsPlace) {
  // An empty previous list asks for a fresh sort: can unlock, can upgrade, upgrade held back,
  // locked, then finished. Within a group ids rise, which puts 91 before 92.
  const std::vector<MyGduildScienceSKill> first = OrderScience(GetMyGuildScience(), {});
  EXPECT_EQ(Ids(first), (std::vector<int>{94, 95, 93, 90, 91, 92}));

  // Unlocking 94 makes it upgradable, and raising 95 to its top makes it the last; neither moves.
  Own(R"([{"guild_id": 100001, "skill_id": 91, "skill_level": 2}, {"guild_id": 100001, "skill_id": 92, "skill_level": 3},
          {"guild_id": 100001, "skill_id": 93, "skill_level": 1}, {"guild_id": 100001, "skill_id": 94, "skill_level": 1},
          {"guild_id": 100001, "skill_id": 95, "skill_level": 2}])");
  // The full first list is passed, not the filtered one, so the other techs keep their places too.
  // States are still renewed; only the positions come from the earlier fill.
  const std::vector<MyGduildScienceSKill> later = Ours(OrderScience(GetMyGuildScience(), first));
  EXPECT_EQ(Ids(later), (std::vector<int>{94, 95, 93, 90, 91, 92}));
  EXPECT_EQ(later[0].state, State::CAN_UPGRADE);
  EXPECT_EQ(later[1].state, State::MAX);
  // A new panel sorts afresh.
  EXPECT_EQ(Ids(OrderScience(GetMyGuildScience(), {})), (std::vector<int>{94, 93, 90, 91, 92, 95}));
}

}  // namespace
}  // namespace tavu
