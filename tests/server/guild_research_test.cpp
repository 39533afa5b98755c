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

DataStorage& Mine() { return DataStorage::Instance(); }
ErrorCode Outcome() {
  const auto code = static_cast<ErrorCode>(AwaitReplies());
  if (code != ErrorCode{}) std::printf("refused: %s\n", DataManager::getLastError()->desc.c_str());
  return code;
}
int Level(int skill_id) {
  const Ref<guild_tech_info> tech = Mine().my_guild_tech_info_arr.Find(&guild_tech_info::skill_id, skill_id);
  return tech ? tech->skill_level : 0;
}

/// The leader of a new guild with one computer member, and funds to spend.
class GuildResearch : public testing::Test {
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

TEST_F(GuildResearch, ALeaderUnlocksAndRaisesTechsWithTheFundsWithinTheGuildsLevel) {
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

TEST_F(GuildResearch, OnlyTheLeaderAndCoLeadersSpendTheFundsAndEveryMemberSeesTheTechs) {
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

}  // namespace
}  // namespace tavu
