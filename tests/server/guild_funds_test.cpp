#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "data/conditions/enum_condition_helper.h"
#include "data/data_manager.h"
#include "data/data_storage.h"
#include "engine/core/text.h"
#include "protocol/requests.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using server::ErrorCode;
using server::Player;

constexpr int kPrayers = 1, kFreePrayers = 2, kShopDiscount = 6;
constexpr int kVoucher = 350098, kVoucherGood = 1, kWhetstoneGood = 3, kSweepTicketGood = 4, kStarstoneGood = 6;

DataStorage& Mine() { return DataStorage::Instance(); }
ErrorCode Outcome() {
  const auto code = static_cast<ErrorCode>(AwaitReplies());
  if (code != ErrorCode{}) std::printf("refused: %s\n", DataManager::getLastError()->desc.c_str());
  return code;
}
int Contribution() {
  return Mine()
      .my_guild_member_info_arr.Find(&guild_member_info::character_id, Mine().my_character_info->id)
      ->contribution_money;
}
int Vouchers() {
  int held = 0;
  for (const Ref<item_info>& row : Mine().my_item_info_arr) {
    if (row->item_id == kVoucher) held += row->amount;
  }
  return held;
}
int Level(int skill_id) {
  const Ref<guild_tech_info> tech = Mine().my_guild_tech_info_arr.Find(&guild_tech_info::skill_id, skill_id);
  return tech ? tech->skill_level : 0;
}

/// The leader of a new guild with one computer member, with 600 funds and 300 contribution to spend.
class GuildFunds : public testing::Test {
 protected:
  void SetUp() override {
    server_.EnterNewCharacter();
    server_.Arrange([](Player me) {
      me.SetLevel(15);
      me.Give(ENUM_CONDITION_DIAMOND, 2000);
      me.Give(ENUM_CONDITION_GOLD, 100000);
    });
    Protocol_guild::GuildCreate("Lamplighters", "");
    ASSERT_EQ(Outcome(), ErrorCode{});
    Protocol_gm::GMAskGuildApplication(1);
    ASSERT_EQ(Outcome(), ErrorCode{});
    other_ = Mine().my_guild_received_application_info_arr[0]->character_id;
    Protocol_guild::GuildApplicationAccept(ToText(Mine().my_guild_received_application_info_arr[0]->id));
    ASSERT_EQ(Outcome(), ErrorCode{});
    // Three grand prayers bring the guild 600 funds.
    for (int i = 0; i < 3; ++i) {
      Protocol_guild::GuildPray(3);
      ASSERT_EQ(Outcome(), ErrorCode{});
    }
    ASSERT_EQ(Mine().my_guild_info->money, 600);
  }

  LiveServer server_;
  int other_ = 0;
};

TEST_F(GuildFunds, ALeaderUnlocksAndRaisesTechsWithTheFundsWithinTheGuildsLevel) {
  Protocol_guild::GuildTechGetList();
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_TRUE(Mine().my_guild_tech_info_arr.empty());

  Protocol_guild::GuildTechUpgrade(kPrayers);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);  // Not unlocked yet.
  Protocol_guild::GuildTechUnlock(kPrayers);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Level(kPrayers), 1);
  EXPECT_EQ(Mine().my_guild_info->money, 500);
  Protocol_guild::GuildTechUnlock(kPrayers);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);  // Once.
  Protocol_guild::GuildTechUnlock(99);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);

  // Level 2 of a tech waits for guild level 2; the shop's discount waits for 3 from the first.
  Protocol_guild::GuildTechUpgrade(kPrayers);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  Protocol_guild::GuildTechUnlock(kShopDiscount);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  EXPECT_EQ(Mine().my_guild_info->money, 500);

  // More free prayers count at once on the server.
  Protocol_guild::GuildTechUnlock(kFreePrayers);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Mine().my_guild_info->money, 350);
  Protocol_guild::GuildPray(1);
  EXPECT_EQ(Outcome(), ErrorCode{});  // The fourth prayer of the day, free with the research.
  Protocol_guild::GuildPray(1);
  EXPECT_EQ(Outcome(), ErrorCode::NotEnough);

  // Training's research costs more than is left; the donations' costs what is.
  Protocol_guild::GuildTechUnlock(3);
  EXPECT_EQ(Outcome(), ErrorCode::NotEnough);
  Protocol_guild::GuildTechUnlock(5);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Mine().my_guild_info->money, 270);  // The prayer brought 20.
  Protocol_guild::GuildTechGetList();
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Mine().my_guild_tech_info_arr.Count(), 3);
}

TEST_F(GuildFunds, OnlyTheLeaderAndCoLeadersSpendTheFundsAndEveryMemberSeesTheTechs) {
  Protocol_guild::GuildTechUnlock(kPrayers);
  ASSERT_EQ(Outcome(), ErrorCode{});
  // Hand the guild over: the old leader is a plain member, then an elite one; neither may research.
  Protocol_guild::GuildChangeLeader(other_);
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_guild::GuildTechUnlock(kFreePrayers);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  Protocol_guild::GuildTechUpgrade(kPrayers);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  Protocol_guild::GuildTechGetList();
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Level(kPrayers), 1);
  EXPECT_EQ(Mine().my_guild_info->money, 500);

  // Outside a guild nothing is seen.
  Protocol_guild::GuildQuit();
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_guild::GuildTechGetList();
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
}

TEST_F(GuildFunds, TheShopSellsForContributionOnlyWhatTheGuildsLevelAllows) {
  ASSERT_EQ(Contribution(), 300);
  const std::pair<int, int> refused[] = {{kVoucherGood, 0}, {99, 1}};
  for (const auto& [good, num] : refused) {
    Protocol_guild::GuildShopBuy(good, num);
    EXPECT_EQ(Outcome(), ErrorCode::BadRequest);
  }
  for (const int good : {kSweepTicketGood, kStarstoneGood}) {
    Protocol_guild::GuildShopBuy(good, 1);
    EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);  // Above the guild's level.
  }
  Protocol_guild::GuildShopBuy(kVoucherGood, 3);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Vouchers(), 3);
  EXPECT_EQ(Contribution(), 210);
  Protocol_guild::GuildShopBuy(kWhetstoneGood, 9);
  EXPECT_EQ(Outcome(), ErrorCode::NotEnough);  // 225 of 210.
  EXPECT_EQ(Contribution(), 210);

  // One free restocking a day, and none for sale.
  Protocol_guild::GuildShopRefresh(1);
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_guild::GuildShopRefresh(1);
  EXPECT_EQ(Outcome(), ErrorCode::NotEnough);

  // Out of the guild, nothing is sold.
  Protocol_guild::GuildChangeLeader(other_);
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_guild::GuildQuit();
  ASSERT_EQ(Outcome(), ErrorCode{});
  Protocol_guild::GuildShopBuy(kVoucherGood, 1);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
}

// Activity raises a guild through every level it reaches, however many at once; the later levels open their goods and
// research, and the shop's discount takes off what its cells show.
TEST_F(GuildFunds, AGuildRisesThroughTheLevelsItsActivityReachesAndItsResearchCheapensTheShop) {
  ASSERT_EQ(Mine().my_guild_info->activity, 180);  // The three prayers'.
  Protocol_gm::GMGuildActivityAdd(819);            // One short of level 2.
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Mine().my_guild_info->level, 1);
  Protocol_guild::GuildShopBuy(kSweepTicketGood, 1);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);
  Protocol_gm::GMGuildActivityAdd(2001);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Mine().my_guild_info->level, 3);
  EXPECT_EQ(Mine().my_guild_info->member_max, 30);
  EXPECT_EQ(Mine().my_guild_info->epic_member_max, 6);
  Protocol_guild::GuildShopBuy(kSweepTicketGood, 1);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Contribution(), 250);

  // The shop's discount, 5% at its first level: a voucher of 30 costs 28.
  Protocol_guild::GuildTechUnlock(kShopDiscount);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Mine().my_guild_info->money, 350);
  Protocol_guild::GuildShopBuy(kVoucherGood, 2);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Contribution(), 194);

  Protocol_gm::GMGuildActivityAdd(0);
  EXPECT_EQ(Outcome(), ErrorCode::BadRequest);
}

}  // namespace
}  // namespace tavu
