#include "data/data_manager.h"
#include "data/data_storage.h"
#include "engine/core/time.h"
#include "protocol/requests.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using server::ErrorCode;
using server::Player;

constexpr int kSweepTicket = 390001;
constexpr int kChallengeAheadBuff = 22;

ErrorCode Outcome() { return static_cast<ErrorCode>(AwaitReplies()); }
DataStorage& Mine() { return DataStorage::Instance(); }

int Tickets() {
  const auto ticket = Mine().my_item_info_arr.Find(&item_info::item_id, kSweepTicket);
  return ticket ? ticket->amount : 0;
}

class CampaignEarnings : public testing::Test {
 protected:
  void SetUp() override {
    server_.EnterNewCharacter();
    Protocol_gm::GMJumpStage(101012);
    ASSERT_EQ(AwaitReplies(), 0);
  }

  LiveServer server_;
};

TEST_F(CampaignEarnings, SweepsOnlyClearedStagesAndTakesATicketEach) {
  Protocol_character::FarmBoss(101005, 1);
  EXPECT_EQ(Outcome(), ErrorCode::NotEnough);

  server_.Arrange([](Player me) { me.Give(kSweepTicket, 3); });
  const int gold = Mine().my_character_info->gold;
  Protocol_character::FarmBoss(101005, 2);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Tickets(), 1);
  EXPECT_GT(Mine().my_character_info->gold, gold);
  EXPECT_FALSE(Mine().my_temp_bag_info_arr.empty());

  for (const int standing : {101012, 101015}) {  // The current stage and one ahead.
    Protocol_character::FarmBoss(standing, 1);
    EXPECT_NE(AwaitReplies(), 0) << standing;
  }
  Protocol_character::FarmBoss(101005, 0);
  EXPECT_NE(AwaitReplies(), 0);
  EXPECT_EQ(Tickets(), 1);
}

TEST_F(CampaignEarnings, TheFirstQuickBattleIsFreeAndOpensTheBossesAhead) {
  server_.Arrange([](Player me) { me.SetLevel(6); });  // where quick battles open
  const int gold = Mine().my_character_info->gold;
  Protocol_character::QuickBattle();
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_GT(Mine().my_character_info->gold, gold);
  EXPECT_EQ(Mine().my_character_statistic_info->quick_battle_count, 1);
  const auto buff = Mine().my_buff_info_arr.Find(&buff_info::buff_id, kChallengeAheadBuff);
  ASSERT_TRUE(buff);
  EXPECT_FALSE(buff->end_time.empty());

  server_.Arrange([](Player me) { me.Info().diamond = 0; });
  Protocol_character::QuickBattle();
  EXPECT_EQ(Outcome(), ErrorCode::NotEnough);
  server_.Arrange([](Player me) { me.Info().diamond = 100; });
  Protocol_character::QuickBattle();
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Mine().my_character_info->diamond, 80);
  EXPECT_EQ(Mine().my_character_statistic_info->quick_battle_count, 2);
}

TEST_F(CampaignEarnings, AnAbsencePaysOutWithTheNextCampaignBattle) {
  server_.Arrange([](Player me) { me.Info().last_online = "2000-01-01 00:00:00"; });
  EXPECT_TRUE(!Mine().my_battle_offline_info || Mine().my_battle_offline_info->offline_time == 0);
  Protocol_character::EndBattle(101012, 1, 0, "", "");
  ASSERT_EQ(AwaitReplies(), 0);
  const battle_offline_info& award = *Mine().my_battle_offline_info;
  EXPECT_EQ(award.offline_time, 12 * 3600);  // At most half a day counts.
  EXPECT_GT(award.gold, 0);
  EXPECT_GT(award.exp, 0);

  Protocol_gm::GMGetOfflineAward(59);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Mine().my_battle_offline_info->offline_time, 59);
  EXPECT_EQ(Mine().my_battle_offline_info->gold, 0);  // Less than a minute of fighting.
}

TEST_F(CampaignEarnings, OnlyTimeAwayCountsAsAnAbsence) {
  const auto at = [](int hour, int minute) {
    Time::StepDateFrom(DateTime(2030, 1, 2, hour, minute).UnixSeconds() * 1000, Time::UtcOffsetSeconds());
  };
  // What the next campaign battle pays for the absence, from a record emptied after each reading.
  const auto away_paid = [&] {
    Protocol_character::EndBattle(101012, 1, 0, "", "");
    EXPECT_EQ(AwaitReplies(), 0);
    const int paid = Mine().my_battle_offline_info ? Mine().my_battle_offline_info->offline_time : 0;
    server_.Arrange([](Player me) { me.One<battle_offline_info>() = {}; });
    return paid;
  };
  const int me = DataManager::my_character_id();
  at(10, 0);
  server_.Enter(me);
  away_paid();
  // Three hours of play, never four minutes without a word, and the game entered again.
  for (int minute = 3; minute <= 180; minute += 3) {
    at(10 + minute / 60, minute % 60);
    Protocol_character::SyncDailyInfo();
    ASSERT_EQ(AwaitReplies(), 0) << minute;
  }
  at(13, 1);
  server_.Enter(me);
  EXPECT_EQ(away_paid(), 0) << "the player was here all along";

  // Two hours away from the last word.
  at(15, 1);
  server_.Enter(me);
  EXPECT_NEAR(away_paid(), 2 * 3600, 60);
}

}  // namespace
}  // namespace tavu
