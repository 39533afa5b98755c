/*
 * Drives timed research through client requests against a live server under a clock the tests set,
 * then reads the outcome from the client's own DataStorage. Each test sends a request, waits on
 * AwaitReplies for its code, where 0 is success, and only then compares gold, diamonds and the
 * slot's row. The fixture gives each test a fresh character with ample funds. Within a test the
 * steps build on each other, since a slot left running or a balance spent carries over to the next
 * step.
 */
#include <utility>

#include "data/conditions/enum_condition_helper.h"
#include "data/data_storage.h"
#include "engine/core/date_time.h"
#include "engine/core/time.h"
#include "protocol/requests.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using server::Player;

// The sample's research: gold for an hour, four or eight (500, 1500, 2500 gold), seal dust likewise, starstone from
// level 30; slot 1 free, slot 2 for 100 diamonds, slot 3 from VIP 1; a started hour finishes for 30 diamonds.
constexpr int kGoldHour = 11, kGoldFourHours = 12, kDustHour = 21, kStarstone = 31;
constexpr int kFree = 1, kPriced = 2, kVip = 3;
// Four hours yield 15000, more than four times this, so a longer run's yield can't be worked out
// from it.
constexpr int kGoldHourYield = 3000;

DataStorage& Mine() { return DataStorage::Instance(); }
int Diamonds() { return Mine().my_character_info->diamond; }
int Gold() { return Mine().my_character_info->gold; }
// The clock takes milliseconds, hence the factor of 1000 on the Unix seconds.
void SetClock(int hour) { Time::StepDateFrom(DateTime(2030, 1, 2, hour).UnixSeconds() * 1000); }

class Research : public testing::Test {
 protected:
  void SetUp() override {
    // The exact start and end times expected below count from this hour.
    SetClock(8);
    server_.EnterNewCharacter();
    server_.Arrange([](Player me) {
      // High enough for the gold and dust researches, yet below the 30 that starstone asks for.
      me.SetLevel(25);
      me.Give(ENUM_CONDITION_GOLD, 100000);
      me.Give(ENUM_CONDITION_DIAMOND, 1000);
    });
  }
  // Hands back the reply's code whatever it is, so 0 means that the research did start; the last
  // test uses it for a start that succeeds.
  static int Refused(int slot, int research) {
    Protocol_character::TechResearchStart(research, slot);
    return AwaitReplies();
  }
  LiveServer server_;
};

TEST_F(Research, ASlotRunsOneResearchOnceBoughtAndOpenToTheVipLevel) {
  const int gold = Gold();
  EXPECT_NE(Refused(kPriced, kGoldHour), 0);  // Not bought.
  EXPECT_NE(Refused(kVip, kGoldHour), 0);     // VIP 0.
  EXPECT_NE(Refused(kFree, kStarstone), 0);   // Level 25.
  EXPECT_NE(Refused(9, kGoldHour), 0);
  EXPECT_NE(Refused(kFree, 99), 0);
  // None of the five refusals may take a price.
  EXPECT_EQ(Gold(), gold);

  Protocol_character::TechResearchStart(kGoldFourHours, kFree);
  ASSERT_EQ(AwaitReplies(), 0);
  const Ref<research_info> running = Mine().my_research_info_arr.Find(&research_info::slot, kFree);
  EXPECT_EQ(running->research_id, kGoldFourHours);
  EXPECT_EQ(running->start_time, "2030-01-02 08:00:00");
  EXPECT_EQ(running->end_time, "2030-01-02 12:00:00");
  EXPECT_EQ(Gold(), gold - 1500);
  EXPECT_NE(Refused(kFree, kDustHour), 0);  // Busy.

  const int diamonds = Diamonds();
  Protocol_character::TechResearchSlotBuy(kPriced);
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_character::TechResearchSlotBuy(kPriced);
  EXPECT_NE(AwaitReplies(), 0);
  Protocol_character::TechResearchSlotBuy(kFree);
  EXPECT_NE(AwaitReplies(), 0);
  Protocol_character::TechResearchSlotBuy(kVip);
  EXPECT_NE(AwaitReplies(), 0);
  // Four attempts, one price: buying the slot again, or buying the free or the VIP slot, takes
  // nothing.
  EXPECT_EQ(Diamonds(), diamonds - 100);
  EXPECT_NE(Refused(kPriced, kGoldHour), 0);  // Gold is researched in slot 1 already.
  Protocol_character::TechResearchStart(kDustHour, kPriced);
  EXPECT_EQ(AwaitReplies(), 0);
}

TEST_F(Research, AQuickFinishCostsEachHourBegunAndACollectionAfterTheEndNothing) {
  Protocol_character::TechResearchLoot(kFree);  // Nothing runs.
  EXPECT_NE(AwaitReplies(), 0);
  // `after` is the seconds from start to collection. Four hours are 14400 s, so collecting at
  // 10799 leaves 3601 s: two hours begun, 60 diamonds. At 3598 of 3600 the 2 s left still cost a
  // whole hour's 30.
  struct Case {
    int research, after, price, yield;
  };
  const DateTime day(2030, 1, 2);
  // Half a second after 3599 s leaves less than a whole second, which the slot shows as free.
  constexpr long long kHalfSecond = 500;
  int hour = 8;
  for (const auto& [research, after, price, yield] :
       {Case{kGoldFourHours, 10799, 60, 15000}, Case{kGoldHour, 0, 30, kGoldHourYield},
        Case{kGoldHour, 3599, 0, kGoldHourYield}, Case{kGoldHour, 3598, 30, kGoldHourYield},
        Case{kGoldHour, 3600, 0, kGoldHourYield}}) {
    // Five hours between starts outlast the longest run, so the clock only moves forward. The
    // hours run 13, 18, 23, 28, 33; AddHours carries the last two into the next day.
    const DateTime start = day.AddHours(hour += 5);
    Time::StepDateFrom(start.UnixSeconds() * 1000);
    Protocol_character::TechResearchStart(research, kFree);
    ASSERT_EQ(AwaitReplies(), 0);
    Time::StepDateFrom(start.AddSeconds(after).UnixSeconds() * 1000 + (after == 3599 ? kHalfSecond : 0));
    // Read after the start has been paid for, so the gold difference is the yield alone.
    const int diamonds = Diamonds(), gold = Gold();
    Protocol_character::TechResearchLoot(kFree);
    ASSERT_EQ(AwaitReplies(), 0) << after;
    EXPECT_EQ(diamonds - Diamonds(), price) << after;
    EXPECT_EQ(Gold() - gold, yield) << after;
    // Collecting keeps the slot's row and zeroes its research, which frees the slot for the next
    // case.
    EXPECT_EQ(Mine().my_research_info_arr.Find(&research_info::slot, kFree)->research_id, 0);
  }
}

TEST_F(Research, AResearchStartsAndFinishesEarlyForItsWholePriceAndNotForLess) {
  // Gives 0 both for a slot without a row and for one whose row holds no research.
  const auto running = [] {
    const Ref<research_info> slot = Mine().my_research_info_arr.Find(&research_info::slot, kFree);
    return slot ? slot->research_id : 0;
  };
  constexpr int kShort = static_cast<int>(server::ErrorCode::NotEnough);
  struct Case {
    int held, code, running, gold, diamonds;
  };
  // A gold short of the hour's 500 starts nothing; its price to the last gold starts it.
  for (const auto& [held, code, research, gold, diamonds] :
       {Case{499, kShort, 0, 499, 1000}, Case{500, 0, kGoldHour, 0, 1000}}) {
    // Sets the balance outright, as Give would add to the fixture's 100000.
    server_.Arrange([held](Player me) { me.Info().gold = held; });
    EXPECT_EQ(Refused(kFree, kGoldHour), code) << held;
    EXPECT_EQ(running(), research) << held;
    EXPECT_EQ(std::pair(Gold(), Diamonds()), std::pair(gold, diamonds)) << held;
  }
  // The hour left costs 30 diamonds: one short leaves it running and yields nothing; the whole price finishes it.
  for (const auto& [held, code, research, gold, diamonds] :
       {Case{29, kShort, kGoldHour, 0, 29}, Case{30, 0, 0, kGoldHourYield, 0}}) {
    server_.Arrange([held](Player me) { me.Info().diamond = held; });
    Protocol_character::TechResearchLoot(kFree);
    EXPECT_EQ(AwaitReplies(), code) << held;
    EXPECT_EQ(running(), research) << held;
    EXPECT_EQ(std::pair(Gold(), Diamonds()), std::pair(gold, diamonds)) << held;
  }
}

}  // namespace
}  // namespace tavu
