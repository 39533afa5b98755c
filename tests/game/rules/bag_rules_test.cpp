/*
 * Checks how long the bag takes to fill, what combining all jewels costs, which equipment is
 * offered for melting, whether a piece beats the worn one and which items are props. The estimate
 * and the jewel simulation get all they need as arguments. The other tests install a player and
 * bind item_info replies built by Rows, from which the rules read the bag. Melting also keeps two
 * lists in UIFeatureBag that outlive a test.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "data/data_storage.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/rules/bag/bag_rules.h"
#include "game/rules/bag/melting.h"
#include "tests/support/data/stores.h"
#include "tests/support/game/entered_player.h"

namespace tavu {
namespace {

using UIFeatureBag::JewelStep;
using Q = ItemQualityType;

// All five qualities get an entry, false unless named, so a quality that is kept is stated and not
// just absent.
std::map<Q, bool> SoldOnly(std::initializer_list<Q> sold) {
  std::map<Q, bool> flags{
      {Q::White, false}, {Q::Green, false}, {Q::Blue, false}, {Q::Purple, false}, {Q::Orange, false}};
  for (const Q quality : sold) flags[quality] = true;
  return flags;
}

// The estimate is the first argument times the second, divided by the share of drops kept. With
// two White entries, the later weight 30 counts against a total of 10 + 30 + 60 = 100, giving 4 /
// 0.3. The expected value is divided as float because a double division would differ by more than
// EXPECT_DOUBLE_EQ allows.
TEST(BagRules, TheFullBagEstimateStretchesByTheShareOfDropsThatAreKept) {
  const std::vector<id_and_float> roll{{1, 50}, {2, 30}, {3, 20}};
  // Selling White takes away 50 of the 100 weight, so half of the drops are kept and the 2 * 10 =
  // 20 minutes double to 40.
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
  // An empty result means that the bag doesn't fill up, so callers must test it before reading a
  // number.
  for (const auto& test : never) EXPECT_FALSE(UIFeatureBag::MinutesUntilFull(2, 10, test.roll, test.sold)) << test.why;
}

/// J1 200101, J2 200102 and J3 200103: three of one for the next, 100 and 500 gold; nothing above J3.
std::optional<JewelStep> ThreeLevels(int id) {
  // The id is that of the jewel to be made: the step for 200102 tells what it takes to turn pieces
  // of 200101 into one. No value means that there is nothing to combine into.
  if (id == 200102) return JewelStep{3, 100};
  if (id == 200103) return JewelStep{3, 500};
  if (id == 200202) return JewelStep{0, 70};
  return std::nullopt;
}

TEST(BagRules, CombiningAllPlaysEveryMadeJewelIntoTheLevelAbove) {
  const auto nine = UIFeatureBag::SimulateCombineAll({{200101, 9}}, ThreeLevels);
  EXPECT_TRUE(nine.canCombine);
  // Nine J1 make three J2 for 100 each, and those three make one J3 for 500, so 800 in all. The
  // cost of a single combination is that of the first step.
  EXPECT_EQ(nine.needCost, 3 * 100 + 500);
  EXPECT_EQ(nine.oneCombineCost, 100);

  // Held higher pieces join the made ones: 4 J1 make one J2, which with two held makes a J3; a J1 is left.
  const auto joined = UIFeatureBag::SimulateCombineAll({{200102, 2}, {200101, 4}}, ThreeLevels);
  EXPECT_EQ(joined.needCost, 100 + 500);

  // Two J1 are one short of a step, and J3 has no level above it, so its nine pieces don't help.
  const auto few = UIFeatureBag::SimulateCombineAll({{200101, 2}, {200103, 9}}, ThreeLevels);
  EXPECT_FALSE(few.canCombine);
  EXPECT_EQ(few.needCost, 0);

  // A level that asks for no pieces counts as reached, but is never played, so nothing is spent.
  const auto free = UIFeatureBag::SimulateCombineAll({{200201, 1}}, ThreeLevels);
  EXPECT_TRUE(free.canCombine);
  EXPECT_EQ(free.needCost, 0);
  EXPECT_EQ(free.oneCombineCost, 0);
}

std::string Rows(const std::vector<std::pair<int, int>>& items, int part = 0) {
  std::string rows;
  int id = 0;
  // Ids count up from 1 within a call, so a second call reuses them. The part is written for bag 1
  // and is 0 for other bags; the score test passes 1 to have its piece worn.
  for (const auto& [itemId, bag] : items) {
    rows += fmt::format(R"({}{{"id": {}, "character_id": 1, "item_id": {}, "amount": 1, "bag": {}, "part": {}}})",
                        rows.empty() ? "" : ",", ++id, itemId, bag, bag == 1 ? part : 0);
  }
  return "[" + rows + "]";
}

TEST(BagRules, MeltingOffersTheLowestQualityFirstPicksSixAndNeverOffersAPieceAlreadySent) {
  InstallLocalPlayer();
  const std::vector<std::pair<int, int>> eight{{111105, 1}, {111101, 1}, {111103, 1}, {111102, 1},
                                               {111104, 1}, {111101, 1}, {111102, 1}, {111103, 1}};
  BindReply({{"character_statistic_info", R"({"id": 1, "bagslot_num": 50})"}, {"item_info", Rows(eight)}});
  // The list is shared state, so it is emptied before the refill to drop what an earlier use may
  // have left.
  UIFeatureBag::equipMeltList.clear();
  UIFeatureBag::ResetEquipMeltList();
  std::vector<int> qualities, picked;
  for (const auto& [pick, piece] : UIFeatureBag::equipMeltList) {
    qualities.push_back(static_cast<int>(piece->Quality.QualityType()));
    picked.push_back(pick ? 1 : 0);
  }
  // The pieces are sorted by quality and the first six are picked, which leaves out the single
  // pieces of quality 4 and 5.
  EXPECT_EQ(qualities, (std::vector{1, 1, 2, 2, 3, 3, 4, 5}));
  EXPECT_EQ(picked, (std::vector{1, 1, 1, 1, 1, 1, 0, 0}));

  // The two pieces are held separately because the removal shrinks the list they are taken from.
  const std::vector<Ref<Equipment>> sent{UIFeatureBag::equipMeltList[0].second, UIFeatureBag::equipMeltList[1].second};
  UIFeatureBag::RemoveEquipMeltListByMelting(sent);
  EXPECT_EQ(UIFeatureBag::equipMeltList.size(), 6u);
  UIFeatureBag::equipMeltList.clear();
  // Both sent pieces are still in item_info, so the refill has to leave them out by what the
  // removal remembered. That memory is why pendingEquipMeltList is cleared at the end too.
  UIFeatureBag::ResetEquipMeltList();
  EXPECT_EQ(UIFeatureBag::equipMeltList.size(), 6u) << "still in the bag, but sent";
  UIFeatureBag::RemoveEquipMeltListByEquipSlotWare(UIFeatureBag::equipMeltList[0].second);
  EXPECT_EQ(UIFeatureBag::equipMeltList.size(), 5u);
  UIFeatureBag::equipMeltList.clear();
  UIFeatureBag::pendingEquipMeltList.clear();
}

TEST(BagRules, ABetterPieceBeatsTheWornOneStrictly) {
  const Ref<Player> me = InstallLocalPlayer();
  EXPECT_TRUE(UIFeatureBag::isBetterEquip(999999, 1)) << "no equipment row: any score";
  EXPECT_FALSE(UIFeatureBag::isBetterEquip(999999, 0));
  EXPECT_TRUE(UIFeatureBag::isBetterEquip(111103, 1)) << "nothing worn";
  EXPECT_FALSE(UIFeatureBag::isBetterEquip(111103, 0));
  BindReply({{"item_info", Rows({{111103, 1}}, 1)}});
  const int worn =
      ItemManager::GetItemByStorage(*DataStorage::Instance().my_item_info_arr.First()).As<Equipment>()->Score();
  // With a worn score of 0 the two checks below would also pass if the worn piece were ignored,
  // since an empty place compares as 0.
  ASSERT_GT(worn, 0);
  EXPECT_FALSE(UIFeatureBag::isBetterEquip(111105, worn)) << "an equal score";
  EXPECT_TRUE(UIFeatureBag::isBetterEquip(111105, worn + 1));
}

TEST(BagRules, PropsAreTheCommonBagsMaterialsAndChestsButNoPetPieces) {
  InstallLocalPlayer();
  // 500302 lies in bag 5 and is left out. The others come from bags 3 and 9, so props aren't tied
  // to a single bag number.
  BindReply({{"item_info", Rows({{310001, 3}, {500302, 5}, {700001, 9}, {390001, 3}})}});
  std::vector<int> ids;
  for (const Ref<Item>& item : UIFeatureBag::OrderProps(UIFeatureBag::GetBagProps(1))) ids.push_back(item->Id);
  EXPECT_EQ(ids, (std::vector{700001, 390001, 310001})) << "chests before materials, the better first";
}

}  // namespace
}  // namespace tavu
