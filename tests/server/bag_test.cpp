#include <gtest/gtest.h>

#include "data/conditions/enum_condition_helper.h"
#include "data/data_storage.h"
#include "protocol/requests.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using server::ErrorCode;

const character_statistic_info& Statistic() { return *DataStorage::Instance().my_character_statistic_info; }
const character_info& Me() { return *DataStorage::Instance().my_character_info; }

int Held(int itemId) {
  int held = 0;
  for (const Ref<item_info>& row : DataStorage::Instance().my_item_info_arr) {
    if (row->item_id == itemId) held += row->amount;
  }
  return held;
}

TEST(BagServer, EachExpansionChargesItsOwnStepOnceAndTheFifthIsTheLast) {
  LiveServer server;
  server.EnterNewCharacter();
  const int capacity = Statistic().bagslot_num;
  Protocol_character::BagExpand(0);
  EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotEnough)) << "no diamonds";
  EXPECT_EQ(Statistic().bag_expand, 0);

  server.Arrange([](server::Player me) { me.Give(ENUM_CONDITION_DIAMOND, 1900); });
  const int prices[] = {100, 200, 300, 500, 800};
  for (int times = 0; times < 5; ++times) {
    const int diamonds = Me().diamond;
    Protocol_character::BagExpand(times);
    ASSERT_EQ(AwaitReplies(), 0) << times;
    EXPECT_EQ(Me().diamond, diamonds - prices[times]);
    EXPECT_EQ(Statistic().bagslot_num, capacity + 10 * (times + 1));
    // The same request again, as a retry would send it, buys nothing.
    Protocol_character::BagExpand(times);
    EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotAllowed));
    EXPECT_EQ(Statistic().bag_expand, times + 1);
  }
  Protocol_character::BagExpand(5);
  EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotAllowed));
  EXPECT_EQ(Statistic().bagslot_num, capacity + 50);
}

TEST(BagServer, CombiningAllGoesAsFarAsTheGoldAndOneCombineNeedsItsPieces) {
  LiveServer server;
  server.EnterNewCharacter();
  server.Arrange([](server::Player me) {
    me.Give(200101, 9);
    me.Give(200201, 2);
    me.Give(ENUM_CONDITION_GOLD, 1300 - me.Amount(ENUM_CONDITION_GOLD));
  });
  Protocol_character::JewelCombine(200201);
  EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotEnough)) << "two of three";
  EXPECT_EQ(Held(200201), 2);

  // Three of the second cut cost 400 gold each; the third cut's 900 is out of reach.
  Protocol_character::JewelCombine(0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Held(200101), 0);
  EXPECT_EQ(Held(200102), 3);
  EXPECT_EQ(Held(200103), 0);
  EXPECT_EQ(Me().gold, 100);

  Protocol_character::JewelCombine(0);
  EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotEnough));
  server.Arrange([](server::Player me) { me.Give(ENUM_CONDITION_GOLD, 800); });
  Protocol_character::JewelCombine(200102);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Held(200103), 1);
  EXPECT_EQ(Me().gold, 0);
}

TEST(BagServer, ARenameCardIsSpentOnlyOnANameThatANewCharacterCouldTake) {
  LiveServer server;
  server.CreateGuest();
  server.CreateCharacter("Taken");
  server.Enter(server.CreateCharacter("Tester"));
  constexpr int kRenameCard = 800001;
  Protocol_character::UseItem(kRenameCard, 1, "Briar", 0);
  EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotEnough)) << "no card";
  server.Arrange([](server::Player me) { me.Give(kRenameCard, 1); });
  for (const char* refused : {"", "   ", "Taken", "taken"}) {
    Protocol_character::UseItem(kRenameCard, 1, refused, 0);
    EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotAllowed)) << refused;
    EXPECT_EQ(Held(kRenameCard), 1) << refused;
  }
  Protocol_character::UseItem(kRenameCard, 1, "Briar", 0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Me().name, "Briar");
  EXPECT_EQ(Held(kRenameCard), 0);
}

}  // namespace
}  // namespace tavu
