/*
 * Checks how guild prayers are counted, when another prayer is allowed, and how prayer kinds and
 * chests are presented. The fixture installs a player and the tables for limits, ticket costs and
 * research, then Count binds the server's numbers. Each test changes those numbers and asks the
 * rules again, so a reply must be bound before the call that depends on it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/conditions/data_parser_helper.h"
#include "engine/core/text.h"
#include "game/rules/guild/guild_pray_rules.h"
#include "tests/support/data/stores.h"
#include "tests/support/game/entered_player.h"

namespace tavu {
namespace {

using namespace UIFeatureGuild;

constexpr int kTicket = 350097;  // The sample's candle.

/// A VIP 1 player, whose rows are the test's own: five free prayers and three with a ticket.
class GuildPrayRules : public testing::Test {
 protected:
  void SetUp() override {
    InstallLocalPlayer();
    AddTableRows("dailyrefresh_config", R"([{"id": 990901, "module": 1009, "num": 5, "is_vip": 1}])");
    // The ticket limit comes from the number of these rows, one for each paid prayer, so three
    // rows allow three.
    AddTableRows("dailycost_config", R"j([{"id": 990901, "module": 1209, "times": 1, "cost": "(350097,1)", "is_vip": 1},
        {"id": 990902, "module": 1209, "times": 2, "cost": "(350097,1)", "is_vip": 1},
        {"id": 990903, "module": 1209, "times": 3, "cost": "(350097,1)", "is_vip": 1}])j");
    // Has no effect until a test binds a guild that owns skill 99 at level 1.
    AddTableRows("guild_tech_config", R"([{"id": 99001, "skill_id": 99, "skill_level": 1, "module_effect": 2,
        "module_effect_value": 2}])");
    Count(0);
  }

  // Replaces the player, the prayer counter and the ticket stack together. The doubled braces come
  // out of FormatText as single ones, which the JSON needs.
  static void Count(int prayers, int tickets = 0) {
    BindReply({{"character_info", R"({"id": 1, "guild_id": 100001, "is_vip": 1})"},
               {"character_daily_info", FormatText(R"({{"id": 1, "guild_pray_count": {0}}})", prayers)},
               {"item_info",
                FormatText(R"([{{"id": 1, "character_id": 1, "item_id": {0}, "amount": {1}}}])", kTicket, tickets)}});
  }
};

TEST_F(GuildPrayRules, TheCounterHoldsFreePrayersBelowAHundredAndTicketPrayersAbove) {
  // 205 splits into 5 free prayers and 2 ticket prayers: 5 - 5 leaves none free and 3 - 2 leaves
  // one by ticket. With the research the free limit is 7, so the same counter leaves 2.
  Count(205);
  PrayCounts counts = GetPrayCounts();
  EXPECT_EQ(counts.dailyLeft, 0);
  EXPECT_EQ(counts.dailyMax, 5);
  EXPECT_EQ(counts.ticketLeft, 1);
  EXPECT_EQ(counts.ticketMax, 3);
  EXPECT_EQ(counts.ticket, kTicket);

  // Research adds two free prayers.
  BindReply({{"guild_tech_info", R"([{"guild_id": 100001, "skill_id": 99, "skill_level": 1}])"}});
  counts = GetPrayCounts();
  EXPECT_EQ(counts.dailyMax, 7);
  EXPECT_EQ(counts.dailyLeft, 2);
}

TEST_F(GuildPrayRules, APrayerPastTheFreeOnesNeedsATicketHeldWhateverTheTicketPrayersUsed) {
  struct Case {
    int count, tickets;
    bool can;
  };
  // At 4 a free prayer remains and no ticket is needed. At 305 all three ticket prayers are used,
  // yet holding a ticket still gives true: this check doesn't apply the ticket limit.
  for (const Case c : {Case{4, 0, true}, {5, 0, false}, {5, 1, true}, {305, 1, true}, {305, 0, false}}) {
    Count(c.count, c.tickets);
    EXPECT_EQ(CheckCanUseTicketPray(), c.can) << c.count << " with " << c.tickets;
  }
}

TEST_F(GuildPrayRules, KindsHaveNamesAndChestsGoByThresholdInTableOrderWhenEqual) {
  EXPECT_EQ(GetPrayType(1), DataParserHelper::getMessage(4830));
  EXPECT_EQ(GetPrayType(3), DataParserHelper::getMessage(4832));
  EXPECT_EQ(GetPrayType(0), "");
  EXPECT_EQ(GetPrayType(4), "");

  AddTableRows("task_config", R"([{"id": 99003, "type": 5, "condition_num": 35}, {"id": 99001, "type": 5,
      "condition_num": 35}, {"id": 99002, "type": 5, "condition_num": 10}])");
  std::vector<int> order;
  for (const Ref<task_config>& chest : GetPrayChests()) {
    // The table holds other chests besides the test's, so those are passed over before the order
    // is compared.
    if (chest->id > 99000) order.push_back(chest->id);
  }
  EXPECT_EQ(order, (std::vector<int>{99002, 99003, 99001}));
}

}  // namespace
}  // namespace tavu
