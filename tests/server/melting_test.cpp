/*
 * Runs equipment melting and the melting shop against a live server held by the fixture. Requests
 * go out through Protocol_character, AwaitReplies gives the error code, 0 for success, and the
 * checks then read the client's DataStorage, so a reply has to be awaited before its effects are
 * looked at. Arrange changes the character on the server's side, which is how levels and money are
 * handed out between requests.
 */
#include <array>

#include <gtest/gtest.h>

#include "data/data_storage.h"
#include "protocol/requests.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using server::ErrorCode;
using server::Player;

// Level-1 swords: a sturdy one melts for 200, a heroic one for 1200.
constexpr int kSturdySword = 111102, kHeroicSword = 111104;

DataStorage& Mine() { return DataStorage::Instance(); }
int Melting() { return Mine().my_character_info->melting_money; }
// Rows with part 0 count as unworn. Ids keep the list's order, so the first test can melt
// sturdy[1] and expect exactly sturdy[0] to remain.
std::vector<int> Unworn(int itemId) {
  std::vector<int> ids;
  for (const auto& row : Mine().my_item_info_arr) {
    if (row->item_id == itemId && row->part == 0) ids.push_back(row->id);
  }
  return ids;
}
// Gives 0 when no row has part 1. In a melting request 0 stands for an empty place, so the
// worn-piece case needs a character that enters with a weapon on.
int WornWeapon() {
  for (const auto& row : Mine().my_item_info_arr) {
    if (row->part == 1) return row->id;
  }
  return 0;
}
std::vector<int> OfferIds() {
  std::vector<int> ids;
  for (const auto& row : Mine().my_meltingshop_info_arr) ids.push_back(row->id);
  return ids;
}

class MeltingOperations : public testing::Test {
 protected:
  // Melting and the smelter's shop open at level 5.
  void SetUp() override {
    server_.EnterNewCharacter();
    server_.Arrange([](Player me) { me.SetLevel(5); });
  }
  void Give(std::string rewards) {
    server_.Arrange([rewards](Player me) { me.Give(rewards); });
  }
  LiveServer server_;
};

TEST_F(MeltingOperations, OnlyTheRequestersUnwornPiecesMeltAndAllOrNoneOfThem) {
  Give("(111102,2)&(111104,1)");
  const std::vector<int> sturdy = Unworn(kSturdySword), heroic = Unworn(kHeroicSword);
  ASSERT_EQ(sturdy.size(), 2u);
  ASSERT_EQ(heroic.size(), 1u);
  // Apart from the empty pick, each row starts with sturdy[0], which could be melted alone. A
  // partial melt would show as 200 melting money and one sturdy sword fewer.
  const struct {
    std::array<int, 6> ids;
    const char* why;
  } refused[] = {
      {{0, 0, 0, 0, 0, 0}, "nothing picked"},
      {{sturdy[0], sturdy[0], 0, 0, 0, 0}, "one piece twice"},
      {{sturdy[0], WornWeapon(), 0, 0, 0, 0}, "a worn piece"},
      {{sturdy[0], 987654, 0, 0, 0, 0}, "someone else's or nobody's"},
  };
  for (const auto& test : refused) {
    const auto& ids = test.ids;
    Protocol_character::MeltingEquipment(ids[0], ids[1], ids[2], ids[3], ids[4], ids[5]);
    EXPECT_NE(AwaitReplies(), 0) << test.why;
    EXPECT_EQ(Melting(), 0) << test.why;
    EXPECT_EQ(Unworn(kSturdySword).size(), 2u) << test.why;
  }
  Protocol_character::MeltingEquipment(0, sturdy[1], 0, heroic[0], 0, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Melting(), 200 + 1200);
  EXPECT_EQ(Unworn(kSturdySword), std::vector<int>{sturdy[0]});
  EXPECT_TRUE(Unworn(kHeroicSword).empty());
  EXPECT_NE(WornWeapon(), 0);
}

TEST_F(MeltingOperations, OffersRollOnceOnOpeningThenFreeThenForDiamondsAndSellForMeltingValue) {
  // The argument chooses the kind of refresh: 1 opens the shop, 0 takes a free refresh, 2 pays
  // diamonds.
  Protocol_character::RefreshMeltingShop(1);
  ASSERT_EQ(AwaitReplies(), 0);
  const std::vector<int> first = OfferIds();
  ASSERT_EQ(first.size(), 6u);
  Protocol_character::RefreshMeltingShop(1);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(OfferIds(), first) << "opening again keeps the offers";

  for (int free = 1; free <= 2; ++free) {
    Protocol_character::RefreshMeltingShop(0);
    ASSERT_EQ(AwaitReplies(), 0) << free;
  }
  EXPECT_NE(OfferIds(), first);
  Protocol_character::RefreshMeltingShop(0);
  EXPECT_NE(AwaitReplies(), 0) << "two free refreshes a day";
  Protocol_character::RefreshMeltingShop(2);
  EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::NotEnough) << "no diamonds";
  // Item 2 is diamonds. The refresh must leave 0 of the 20, which pins its price.
  Give("(2,20)");
  Protocol_character::RefreshMeltingShop(2);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Mine().my_character_info->diamond, 0);

  const Ref<meltingshop_info> offer = Mine().my_meltingshop_info_arr[0];
  Protocol_character::BuyMeltingShop(offer->id);
  EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::NotEnough);
  EXPECT_EQ(OfferIds().size(), 6u);
  // Item 3 is melting money. Five more than the price leaves 5 after the purchase, and the unknown
  // id is tried while there is enough to pay.
  server_.Arrange([price = offer->price](Player me) { me.Give(3, price + 5); });
  Protocol_character::BuyMeltingShop(987654);
  EXPECT_NE(AwaitReplies(), 0) << "no such offer";
  Protocol_character::BuyMeltingShop(offer->id);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Melting(), 5);
  EXPECT_EQ(OfferIds().size(), 5u);
  const Ref<item_info> bought = Mine().my_item_info_arr.Last();
  EXPECT_EQ(bought->item_id, offer->item_proto_id);
  EXPECT_EQ(bought->item_arg, offer->item_attrib) << "the piece keeps the offer's stats";
  ASSERT_FALSE(Mine().my_temp_bag_info_arr.empty());
  EXPECT_EQ(Mine().my_temp_bag_info_arr.Last()->item_id, offer->item_proto_id);
  Protocol_character::BuyMeltingShop(offer->id);
  EXPECT_NE(AwaitReplies(), 0) << "sold once";

  // Bought out, the shop is empty until a refresh: opening it again stocks nothing anew.
  server_.Arrange([](Player me) { me.Give(3, 100000); });
  // OfferIds returns a copy, so the loop is undisturbed when a purchase removes a row from the
  // list.
  for (const int id : OfferIds()) {
    Protocol_character::BuyMeltingShop(id);
    ASSERT_EQ(AwaitReplies(), 0);
  }
  Protocol_character::RefreshMeltingShop(1);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_TRUE(OfferIds().empty());
  Give("(2,50)");
  Protocol_character::RefreshMeltingShop(2);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(OfferIds().size(), 6u);
}

}  // namespace
}  // namespace tavu
