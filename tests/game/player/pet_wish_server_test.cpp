/*
 * Exercises pet wishes on a live server: the free, gold and diamond buttons, the boxes of goods
 * they open, and the progress bar that is traded in for shards. All but one of the tests override
 * the unlock table, so that a new character can wish at once. Each request is followed by
 * AwaitReplies, and the results are then read from the client's store: progress and tickets, bag
 * items, boxes and market rows.
 */
#include <gtest/gtest.h>

#include "data/data_storage.h"
#include "protocol/requests.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

constexpr int kGold = 1, kDiamond = 2, kToken = 390010, kWildShards = 391005, kFox = 301, kBear = 302;
// These are button numbers, the first argument of PetWish. They are separate from the item ids
// above, though kGoldWish equals kGold and kDiamondWish equals kDiamond.
constexpr int kFree = 0, kGoldWish = 1, kDiamondWish = 2;

/// Wishes open at any level; every other system is closed.
server::ServerOptions WishesOpen() {
  return {.tables = {{"system_unlock_config", R"([{"id": 53, "condition": ""}])"}}};
}

DataStorage& Store() { return DataStorage::Instance(); }
int Progress() { return Store().my_character_statistic_info->pet_wish_progress; }
int Held(int itemId) {
  const Ref<item_info> item = Store().my_item_info_arr.Find(&item_info::item_id, itemId);
  return item ? item->amount : 0;
}
// Market type 3 marks the goods of the boxes; purchases from a box send the same 3 to MarketBuy.
std::vector<Ref<market_info>> BoxGoods() {
  return Store().my_market_info_arr.FindAll([](const market_info& good) { return good.market_type == 3; });
}

// Starts without the table override, so the default unlock rule meets a new character.
TEST(PetWishServer, ClosedWishesAreRefused) {
  LiveServer closed;
  closed.EnterNewCharacter();
  Protocol_character::PetWish(kFree, 0);
  EXPECT_NE(AwaitReplies(), 0) << "wishes are closed";
}

TEST(PetWishServer, FreeGoldAndDiamondWishes) {
  LiveServer server(WishesOpen());
  server.EnterNewCharacter();
  server.Arrange([](server::Player me) { me.Give(kGold, 10000); });

  for (int wish = 0; wish < 3; ++wish) {
    Protocol_character::PetWish(kFree, 0);
    ASSERT_EQ(AwaitReplies(), 0) << "three free wishes a day";
  }
  // A free wish is made from the diamond wish's card, and brings what that card says.
  EXPECT_GE(Progress(), 3 * 5) << "a free wish adds 5 to 10";
  EXPECT_LE(Progress(), 3 * 10) << "a free wish adds 5 to 10";
  const int afterFree = Progress();
  // Three tokens for each of the three free wishes, against the single one the gold wish adds
  // later.
  EXPECT_EQ(Held(kToken), 9);
  EXPECT_EQ(Store().my_pet_wish_box_info_arr.Count(), 3) << "each diamond-button wish opens a box";
  EXPECT_EQ(BoxGoods().size(), 18u) << "six goods a box";
  for (const Ref<market_info>& good : BoxGoods()) {
    // A slot packs the box and the place in it as box times 100000 plus place, so 200004 is the
    // fourth good of box 2. Three boxes of six places make the 18 goods counted above.
    const int pos = good->slot / 100000;
    EXPECT_TRUE(pos >= 1 && pos <= 3 && good->slot % 100000 >= 1 && good->slot % 100000 <= 6) << good->slot;
  }
  Protocol_character::PetWish(kFree, 0);
  EXPECT_NE(AwaitReplies(), 0) << "no free wish left";
  Protocol_character::PetWish(kGoldWish, 0);
  EXPECT_NE(AwaitReplies(), 0) << "no free wish and no ticket";
  EXPECT_EQ(Progress(), afterFree) << "a refused wish changes nothing";
  EXPECT_EQ(Store().my_character_info->gold, 10000);

  // Entry 1238 sells the ticket that the gold wish uses up, which is why the ticket count is back
  // at 0 afterwards.
  Protocol_character::BuyDailyLimit(1238, 1);
  EXPECT_NE(AwaitReplies(), 0) << "a ticket costs 20 diamonds";
  // The ticket takes all 20, so the diamond wish further down is refused until another 20 are
  // given.
  server.Arrange([](server::Player me) { me.Give(kDiamond, 20); });
  Protocol_character::BuyDailyLimit(1238, 1);
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_character::PetWish(kGoldWish, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Store().my_character_info->gold, 8000) << "and the gold price";
  EXPECT_EQ(Store().my_character_statistic_info->pet_wish_ticket_count, 0);
  EXPECT_EQ(Held(kToken), 10) << "a gold wish brings one token";
  EXPECT_EQ(Store().my_pet_wish_box_info_arr.Count(), 3) << "and no box";

  Protocol_character::PetWish(kDiamondWish, 0);
  EXPECT_NE(AwaitReplies(), 0) << "the next wish bought costs 20 diamonds";
  server.Arrange([](server::Player me) { me.Give(kDiamond, 20); });
  const int before = Progress();
  Protocol_character::PetWish(kDiamondWish, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Store().my_character_info->diamond, 0);
  EXPECT_GE(Progress() - before, 5);
  EXPECT_LE(Progress() - before, 10);
  // With three boxes open the wish is still accepted and adds its progress; it just opens no
  // further box.
  EXPECT_EQ(Store().my_pet_wish_box_info_arr.Count(), 3) << "no more than three boxes at once";
}

TEST(PetWishServer, EachLevelOfTheWishTechAddsItsShareToAWish) {
  constexpr int kWishTech = 11;
  // A range of 20 to 20 takes chance out of the base amount, so the tech's share shows exactly: 5
  // per cent of 20 is 1, which gives 21, then 22 and 23. The three passes use up the three free
  // wishes of the day.
  LiveServer server({.tables = {{"system_unlock_config", R"([{"id": 53, "condition": ""}])"},
                                {"pet_setting", R"({"pet_wish_free_add": "20,20"})"}}});
  server.EnterNewCharacter();
  // The sample's levels give 5, 10 and 15 per cent, of 20.
  for (const auto [level, added] : {std::pair(1, 21), {2, 22}, {3, 23}}) {
    // The first pass adds the tech row; the later ones find it and raise its level.
    server.Arrange([level](server::Player me) { me.FindOrAdd(&tech_info::tech_id, kWishTech).level = level; });
    const int before = Progress();
    Protocol_character::PetWish(kFree, 0);
    ASSERT_EQ(AwaitReplies(), 0) << level;
    EXPECT_EQ(Progress() - before, added) << "the wish tech at level " << level;
  }
}

TEST(PetWishServer, ABoxSellsEachGoodOnceUntilItCloses) {
  LiveServer server(WishesOpen());
  server.EnterNewCharacter();
  server.Arrange([](server::Player me) {
    me.Give(kGold, 100000);
    me.Give(kDiamond, 1000);
  });
  Protocol_character::PetWish(kFree, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  const std::vector<Ref<market_info>> goods = BoxGoods();
  ASSERT_EQ(goods.size(), 6u);
  // The count is taken before buying, so the check also holds if the wish itself already brought
  // some of this item.
  const int slot = goods[0]->slot, item = goods[0]->item_id, before = Held(item);
  Protocol_utility::MarketBuy(slot, 3, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Held(item), before + goods[0]->item_num);
  Protocol_utility::MarketBuy(slot, 3, 0);
  EXPECT_NE(AwaitReplies(), 0) << "sold";

  // Moves the time on until the box has closed. The next purchase tries goods[1], which was never
  // bought, so its refusal can't come from the good being sold.
  Protocol_gm::GMTimeForward(120, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  const int diamonds = Store().my_character_info->diamond;
  Protocol_utility::MarketBuy(goods[1]->slot, 3, 0);
  EXPECT_NE(AwaitReplies(), 0) << "the box has closed";
  EXPECT_EQ(Store().my_character_info->diamond, diamonds);
}

// Each exchange takes 100 from the bar: 230 falls to 130 for the Bear's shards and to 30 for the
// bundle. What lies above the price is kept, and the refused requests take nothing.
TEST(PetWishServer, AFullBarIsExchangedForAPetsShardsOrTheBundle) {
  LiveServer server(WishesOpen());
  server.EnterNewCharacter();
  // A pet is named by 510000 plus its id, here 510302, but what arrives is its shards, item
  // 500302.
  Protocol_character::PetWishExchange(kBear + 510000);
  EXPECT_NE(AwaitReplies(), 0) << "the bar isn't full";
  server.Arrange([](server::Player me) { me.One<character_statistic_info>().pet_wish_progress = 230; });
  Protocol_character::PetWishExchange(kFox + 510000);
  EXPECT_NE(AwaitReplies(), 0) << "the first pet is owned";
  Protocol_character::PetWishExchange(999 + 510000);
  EXPECT_NE(AwaitReplies(), 0) << "no such pet";
  Protocol_character::PetWishExchange(kBear + 510000);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Held(500000 + kBear), 20) << "enough to summon it";
  EXPECT_EQ(Progress(), 130);
  Protocol_character::PetWishExchange(kWildShards);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Held(kWildShards), 30);
  EXPECT_EQ(Progress(), 30);
}

}  // namespace
}  // namespace tavu
