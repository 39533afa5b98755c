#include <gtest/gtest.h>

#include "game/rules/bag/bag_rules.h"

namespace tavu {
namespace {

using UIFeatureBag::JewelStep;
using Q = ItemQualityType;

std::map<Q, bool> SoldOnly(std::initializer_list<Q> sold) {
  std::map<Q, bool> flags{
      {Q::White, false}, {Q::Green, false}, {Q::Blue, false}, {Q::Purple, false}, {Q::Orange, false}};
  for (const Q quality : sold) flags[quality] = true;
  return flags;
}

TEST(BagRules, TheFullBagEstimateStretchesByTheShareOfDropsThatAreKept) {
  const std::vector<id_and_float> roll{{1, 50}, {2, 30}, {3, 20}};
  EXPECT_DOUBLE_EQ(*UIFeatureBag::MinutesUntilFull(2, 10, roll, SoldOnly({Q::White})), 40);
  EXPECT_DOUBLE_EQ(*UIFeatureBag::MinutesUntilFull(2, 10, roll, SoldOnly({})), 20);
  // A later entry of a quality replaces its weight but both count towards the total; other ids are no quality.
  EXPECT_DOUBLE_EQ(*UIFeatureBag::MinutesUntilFull(1, 4, {{1, 10}, {1, 30}, {7, 99}, {2, 60}}, SoldOnly({Q::Green})),
                   static_cast<double>(4 / (30.0F / 100.0F)))
      << "in single precision";

  const struct {
    std::vector<id_and_float> roll;
    std::map<Q, bool> sold;
    const char* why;
  } never[] = {
      {roll, SoldOnly({Q::White, Q::Green, Q::Blue, Q::Purple, Q::Orange}), "everything is sold"},
      {{}, SoldOnly({}), "no roll has been read"},
      {{{1, 100}}, SoldOnly({Q::White}), "what is kept never drops"},
      {{{6, 100}}, SoldOnly({}), "only qualities that the estimate doesn't weigh"},
  };
  for (const auto& test : never) EXPECT_FALSE(UIFeatureBag::MinutesUntilFull(2, 10, test.roll, test.sold)) << test.why;
}

/// J1 200101, J2 200102 and J3 200103: three of one for the next, 100 and 500 gold; nothing above J3.
std::optional<JewelStep> ThreeLevels(int id) {
  if (id == 200102) return JewelStep{3, 100};
  if (id == 200103) return JewelStep{3, 500};
  if (id == 200202) return JewelStep{0, 70};
  return std::nullopt;
}

TEST(BagRules, CombiningAllPlaysEveryMadeJewelIntoTheLevelAbove) {
  const auto nine = UIFeatureBag::SimulateCombineAll({{200101, 9}}, ThreeLevels);
  EXPECT_TRUE(nine.canCombine);
  EXPECT_EQ(nine.needCost, 3 * 100 + 500);
  EXPECT_EQ(nine.oneCombineCost, 100);

  // Held higher pieces join the made ones: 4 J1 make one J2, which with two held makes a J3; a J1 is left.
  const auto joined = UIFeatureBag::SimulateCombineAll({{200102, 2}, {200101, 4}}, ThreeLevels);
  EXPECT_EQ(joined.needCost, 100 + 500);

  const auto few = UIFeatureBag::SimulateCombineAll({{200101, 2}, {200103, 9}}, ThreeLevels);
  EXPECT_FALSE(few.canCombine);
  EXPECT_EQ(few.needCost, 0);

  // A level that asks for no pieces counts as reached, but is never played, so nothing is spent.
  const auto free = UIFeatureBag::SimulateCombineAll({{200201, 1}}, ThreeLevels);
  EXPECT_TRUE(free.canCombine);
  EXPECT_EQ(free.needCost, 0);
  EXPECT_EQ(free.oneCombineCost, 0);
}

}  // namespace
}  // namespace tavu
