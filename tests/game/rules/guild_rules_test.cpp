/*
 * Checks basic guild rules: membership, digit strings, names and icons, the order of guild lists,
 * technology bonuses and the top guild level. Each test binds its own replies and table rows and
 * then calls the free functions, with no fixture to prepare them. The top level is remembered
 * after the first call, so that test depends on what ran before it.
 */
#include <gtest/gtest.h>

#include "data/data_storage.h"
#include "data/temp_data.h"
#include "game/rules/guild/guild_rules.h"
#include "tests/support/data/stores.h"

namespace tavu {
namespace {

using namespace UIFeatureGuild;

TEST(GuildRules, MembershipDigitsAndPositions) {
  BindReply({{"character_info", R"({"id": 7, "guild_id": 0})"}});
  EXPECT_FALSE(HasJoinedGuild());
  // Any id of zero or below means no guild, so a test against zero alone would let this one
  // through.
  BindReply({{"character_info", R"({"id": 7, "guild_id": -3})"}});
  EXPECT_FALSE(HasJoinedGuild());
  BindReply({{"character_info", R"({"id": 7, "guild_id": 100004})"}});
  EXPECT_TRUE(HasJoinedGuild());

  // An empty string passes because it has no character that fails, so a caller that needs a value
  // must check for that itself. Full-width digits and a leading space are refused.
  for (const auto& [text, digits] : std::initializer_list<std::pair<const char*, bool>>{
           {"", true}, {"012345", true}, {"12a", false}, {"１２", false}, {" 12", false}}) {
    EXPECT_EQ(IsNumber(text), digits) << text;
  }
  EXPECT_EQ(GetPosition(2), "");
  EXPECT_EQ(GetPosition(0), "");
  EXPECT_EQ(GetRebornIconName(5), "Icon_Rebirth_5");
  EXPECT_EQ(GetRebornIconName(6), "");
}

TEST(GuildRules, AListIsMostActiveFirstInTheServersOrderOtherwiseAndSkipsGuildsNotSent) {
  // Guild 2 leads with 9, and 1 and 3 tie at 5, so they stay in the order of the result rows.
  // Guild 4 has a result row but no guild data and is skipped.
  BindReply({{"dict_guild_info", R"([{"id": 1, "activity": 5}, {"id": 2, "activity": 9}, {"id": 3, "activity": 5}])"},
             {"dict_guild_result_info", R"([{"id": 11, "search_type": 2, "guild_id": 1},
                 {"id": 12, "search_type": 2, "guild_id": 2}, {"id": 14, "search_type": 2, "guild_id": 4},
                 {"id": 13, "search_type": 2, "guild_id": 3}])"}});
  EXPECT_EQ(GetRecommendGuildOrder(GetGuildRecommendList(UIEnum_GuildListType::Top)), (std::vector<int>{2, 1, 3}));
  EXPECT_TRUE(GetGuildRecommendList(UIEnum_GuildListType::Recommend).empty());
}

TEST(GuildRules, ATechnologyBonusIsTruncatedAndTheLaterTechnologyWins) {
  AddTableRows("guild_tech_config", R"([
      {"id": 1, "skill_id": 1, "skill_level": 1, "module_effect": 6, "module_effect_value": 2.9},
      {"id": 2, "skill_id": 2, "skill_level": 1, "module_effect": 6, "module_effect_value": -1.5},
      {"id": 3, "skill_id": 3, "skill_level": 2, "module_effect": 5, "module_effect_value": 4}])");
  BindReply({{"character_info", R"({"id": 7, "guild_id": 100001})"},
             {"guild_tech_info", R"([{"guild_id": 100001, "skill_id": 1, "skill_level": 1},
                 {"guild_id": 100001, "skill_id": 3, "skill_level": 1}])"}});
  EXPECT_EQ(GetMyGuildTech(GUILD_TECH_SHOP_DISCOUNT), 2);
  EXPECT_EQ(GetMyGuildTech(GUILD_TECH_DONATE_COUNT), 0);  // No row of that skill at that level.
  // Only the technologies are replaced; the membership bound above still holds. Both skills now
  // give the same effect, and the later one replaces the first instead of adding to it. -1.5
  // becomes -1, as truncation goes towards zero where rounding down would give -2.
  BindReply({{"guild_tech_info", R"([{"guild_id": 100001, "skill_id": 1, "skill_level": 1},
                 {"guild_id": 100001, "skill_id": 2, "skill_level": 1}])"}});
  EXPECT_EQ(GetMyGuildTech(GUILD_TECH_SHOP_DISCOUNT), -1);
}

TEST(GuildRules, TheTopLevelIsKeptOnceComputed) {
  AddTableRows("guild_level_config", R"([{"id": 1}, {"id": 4}, {"id": 2}])");
  // This has to be the first request for the top level in the process, because an earlier one
  // would have fixed another number. After it the new row with id 9 changes nothing.
  EXPECT_EQ(GetGuildConfigMaxLevel(), 4);
  AddTableRows("guild_level_config", R"([{"id": 9}])");
  EXPECT_EQ(GetGuildConfigMaxLevel(), 4);
}

}  // namespace
}  // namespace tavu
