#include <gtest/gtest.h>

#include "data/conditions/enum_condition_helper.h"
#include "data/data_storage.h"
#include "data/wire/income_source.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "protocol/requests.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using server::ErrorCode;
using server::Player;

constexpr int kFirstBand = 801005;  // Opens after campaign stage 5.
constexpr int kEliteLevel = 25;

DataStorage& Mine() { return DataStorage::Instance(); }
ErrorCode Outcome() { return static_cast<ErrorCode>(AwaitReplies()); }
void At(int day, int hour) {
  Time::StepDateFrom(DateTime(2030, 1, day, hour, 0).UnixSeconds() * 1000, Time::UtcOffsetSeconds());
}
ErrorCode Send(int stage, const std::string& team) {
  Protocol_character::EliteStageStart(stage, team);
  return Outcome();
}
ErrorCode Start(int stage) {
  Protocol_character::StartBattle(stage, 1, "");
  return Outcome();
}
ErrorCode End(int stage) {
  Protocol_character::EndBattle(stage, 1, 0, "", "");
  return Outcome();
}
Ref<elite_stage_info> Site() { return Mine().my_elite_stage_info_arr.Find(&elite_stage_info::stage_id, kFirstBand); }

/// A character past the first band's opening, with its first pet.
class EliteSites : public testing::Test {
 protected:
  void SetUp() override {
    At(2, 10);
    server_.EnterNewCharacter();
    server_.Arrange([](Player me) {
      me.SetLevel(kEliteLevel);
      me.Give(ENUM_CONDITION_DIAMOND, 1000);
    });
    Protocol_gm::GMJumpStage(101010);
    ASSERT_EQ(Outcome(), ErrorCode{});
    ASSERT_FALSE(Mine().my_pet_info_arr.empty());
    pet_ = ToText(Mine().my_pet_info_arr.First()->pet_id);
  }

  LiveServer server_;
  std::string pet_;
};

TEST_F(EliteSites, ABandIsPaidOnceOnTheFirstWinOfAStartAndThenOnlyGathers) {
  const int gold = Mine().my_character_info->gold;
  EXPECT_EQ(End(kFirstBand), ErrorCode::NotAllowed);  // Never started.
  ASSERT_EQ(Start(kFirstBand), ErrorCode{});
  EXPECT_EQ(server_.SendAtOnce(20, "EndBattle", {ToText(kFirstBand), "1", "0", "", ""}), 1);
  server_.Arrange([](Player) {});
  ASSERT_TRUE(Site());
  EXPECT_EQ(Site()->cleared, 1);
  const int paid = Mine().my_character_info->gold - gold;
  EXPECT_GT(paid, 0);
  EXPECT_EQ(Start(kFirstBand), ErrorCode::NotAllowed);  // Beaten already.
  EXPECT_EQ(End(kFirstBand), ErrorCode::NotAllowed);
  EXPECT_EQ(Mine().my_character_info->gold - gold, paid);
}

TEST_F(EliteSites, ABeatenBandGathersAtItsTeamsRateUpToWhatItHoldsAndPaysOnce) {
  EXPECT_EQ(Send(kFirstBand, pet_), ErrorCode::NotAllowed);  // Not beaten yet.
  ASSERT_EQ(Start(kFirstBand), ErrorCode{});
  Mine().my_temp_bag_info_arr.Clear();
  ASSERT_EQ(End(kFirstBand), ErrorCode{});
  // The win's loot is announced as the band's, which the pop-up after the fight shows.
  ASSERT_FALSE(Mine().my_temp_bag_info_arr.empty());
  for (const Ref<temp_bag_info>& won : Mine().my_temp_bag_info_arr)
    EXPECT_EQ(won->source, ENUM_INCOME_SOURCE_ELITE_BOSS) << won->item_id;
  ASSERT_TRUE(Site());
  EXPECT_EQ(Site()->cleared, 1);
  EXPECT_EQ(Send(kFirstBand, "999999"), ErrorCode::NotAllowed);  // Not the player's pet.
  EXPECT_EQ(Send(kFirstBand, pet_ + "," + pet_), ErrorCode::BadRequest);

  // A level 1 pet of one star scores 30 against the full rate's 60.
  ASSERT_EQ(Send(kFirstBand, pet_), ErrorCode{});
  EXPECT_EQ(Site()->gathering, 1);
  EXPECT_FLOAT_EQ(Site()->gather_rate, 0.5F);
  EXPECT_EQ(Mine().my_pet_info_arr.First()->elite_stage_id, kFirstBand);
  Protocol_character::EliteStageLoot(kFirstBand);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);  // Nothing whole yet.

  // Two hours at half the rate: 300 gold and a whetstone.
  At(2, 12);
  const int gold = Mine().my_character_info->gold;
  Protocol_character::EliteStageLoot(0);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Mine().my_character_info->gold, gold + 300);
  Protocol_character::EliteStageLoot(kFirstBand);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);  // Paid once.

  // Filled at once, for the share it lacks of the band's 20 diamonds.
  const int diamonds = Mine().my_character_info->diamond;
  Protocol_character::EliteStageBoost(kFirstBand);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Mine().my_character_info->diamond, diamonds - 20);
  Protocol_character::EliteStageBoost(kFirstBand);
  EXPECT_EQ(Outcome(), ErrorCode::NotAllowed);  // Full already.

  // A day on, the store has held at its most.
  At(3, 12);
  Protocol_character::EliteStageLoot(kFirstBand);
  ASSERT_EQ(Outcome(), ErrorCode{});
  EXPECT_EQ(Mine().my_character_info->gold, gold + 300 + 2400);

  ASSERT_EQ(Send(0, ""), ErrorCode{});  // Every team home.
  EXPECT_EQ(Site()->gathering, 0);
  EXPECT_TRUE(Site()->pet_group.empty());
  EXPECT_EQ(Mine().my_pet_info_arr.First()->elite_stage_id, 0);
}

}  // namespace
}  // namespace tavu
