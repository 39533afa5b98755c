#include <gtest/gtest.h>

#include "data/conditions/data_get_helper.h"
#include "data/data_storage.h"
#include "protocol/requests.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using server::ErrorCode;

constexpr int kFirstFloor = 801, kSecondFloor = 802;
constexpr int kMazeLevel = 20;
constexpr int kCamp = 2, kHandGameRoom = 1, kLair = 5, kRaidersDen = 8;
constexpr int kDiamond = 2, kGold = 1, kMazeStar = 8, kBronzeKey = 380101, kFuryDraught = 380201;
constexpr int kBlessing = 7;

const character_maze_info& Maze() { return *DataStorage::Instance().my_character_maze_info; }
int Held(int id) { return DataGetHelper::GetConditionValue(id); }

/// A new character at the maze's level, with the first floor laid out.
class MazeServer : public testing::Test {
 protected:
  void SetUp() override {
    server_.EnterNewCharacter();
    Protocol_character::MazeGetInfo();
    EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotAllowed)) << "the maze opens at its level";
    server_.Arrange([](server::Player me) {
      me.SetLevel(kMazeLevel);
      me.Give(kDiamond, 100);
      me.Give(kGold, 5000);
      me.Give(kMazeStar, 100);
    });
    Protocol_character::MazeGetInfo();
    ASSERT_EQ(AwaitReplies(), 0);
  }

  void StandIn(int room) {
    server_.Arrange([room](server::Player me) { me.One<character_maze_info>().current_index = room; });
  }

  LiveServer server_;
};

TEST_F(MazeServer, AFloorIsResetFreeThenForDiamondsAndTheNextOpensOnceItsGuardianFalls) {
  Protocol_character::MazeRefresh(0, kSecondFloor);
  EXPECT_NE(AwaitReplies(), 0) << "the guardian stands";
  for (const int resets : {1, 2}) {
    Protocol_character::MazeRefresh(0, kFirstFloor);
    ASSERT_EQ(AwaitReplies(), 0) << resets;
  }
  EXPECT_EQ(Held(kDiamond), 100);
  Protocol_character::MazeRefresh(0, kFirstFloor);
  EXPECT_NE(AwaitReplies(), 0) << "no free reset is left, and none was paid for";
  Protocol_character::MazeRefresh(1, kFirstFloor);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Held(kDiamond), 80);
  server_.Arrange([](server::Player me) { me.One<character_maze_info>().boss_clear = 1; });
  Protocol_character::MazeRefresh(0, kSecondFloor);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Maze().current_maze, kSecondFloor);
  EXPECT_EQ(Maze().maze_level, 2);
  EXPECT_EQ(Held(kDiamond), 80) << "the way down is free";
  Protocol_character::MazeSetPvp(2);
  EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::BadRequest));
}

TEST_F(MazeServer, ARoomServesOnlyTheOneWhoStandsInItAndOnce) {
  // The hand game, from the camp and then in its room; a stake that there isn't.
  Protocol_character::MazeRoomGamble(1);
  EXPECT_NE(AwaitReplies(), 0);
  StandIn(kHandGameRoom);
  Protocol_character::MazeRoomGamble(9);
  EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::BadRequest));
  Protocol_character::MazeRoomGamble(1);
  ASSERT_EQ(AwaitReplies(), 0);
  ASSERT_EQ(DataStorage::Instance().my_maze_gamble_result_info_arr.Count(), 1);
  Protocol_character::MazeRoomGamble(1);
  EXPECT_NE(AwaitReplies(), 0) << "played once";
  // The riddles are only in their room; a buff only from the camp's altar, once.
  Protocol_character::MazeRoomAnswer(3);
  EXPECT_NE(AwaitReplies(), 0);
  StandIn(kCamp);
  const std::string pool = Maze().maze_buff_pool;
  ASSERT_FALSE(pool.empty());
  Protocol_character::MazeRoomChooseBuff(kCamp, 9999);
  EXPECT_NE(AwaitReplies(), 0) << "not on offer";
  const int offered = std::stoi(pool.substr(1));
  Protocol_character::MazeRoomChooseBuff(kCamp, offered);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Maze().maze_buff_current, std::to_string(offered));
  Protocol_character::MazeRoomChooseBuff(kCamp, offered);
  EXPECT_NE(AwaitReplies(), 0) << "taken once a roll";
  Protocol_character::MazeRoomRefreshBuff();
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Held(kDiamond), 80);
  EXPECT_EQ(Maze().maze_buff_enable, 1);
}

TEST_F(MazeServer, TheShopsSellForTheirPriceAndTheSweepOpensWhatTheMovesReach) {
  Protocol_character::MazeShopBuy(7, 2);
  EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::BadRequest)) << "a blessing is bought one at a time";
  Protocol_character::MazeShopBuy(4, 2);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Held(kMazeStar), 84);
  EXPECT_EQ(Held(kBronzeKey), 2);
  // A trader's goods are sold only in its room.
  const Ref<market_info> good = DataStorage::Instance().my_market_info_arr.Find(&market_info::market_type, 2);
  ASSERT_TRUE(good);
  Protocol_utility::MarketBuy(good->slot, 2, 0);
  EXPECT_NE(AwaitReplies(), 0);
  StandIn(good->slot / 100);
  Protocol_utility::MarketBuy(good->slot, 2, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_utility::MarketBuy(good->slot, 2, 0);
  EXPECT_NE(AwaitReplies(), 0) << "sold once";
  StandIn(kCamp);
  Protocol_character::MazeFarm();
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Maze().room_opened, 11) << "every room but the guardian's";
  EXPECT_EQ(DataStorage::Instance().dict_maze_room_info.Get(kLair)->looted, 1);
  Protocol_character::MazeFarm();
  EXPECT_NE(AwaitReplies(), 0) << "nothing is left to sweep";
}

TEST_F(MazeServer, AFightIsReportedOnlyWhileTheMazeIsOpen) {
  StandIn(kLair);
  server_.Arrange([](server::Player me) { me.SetLevel(kMazeLevel - 1); });
  const int gold = Held(kGold);
  Protocol_character::MazeRoomEndBattle(kLair, 1);
  EXPECT_EQ(AwaitReplies(), static_cast<int>(ErrorCode::NotAllowed));
  EXPECT_EQ(Held(kGold), gold);
  server_.Arrange([](server::Player me) { me.SetLevel(kMazeLevel); });
  Protocol_character::MazeRoomEndBattle(kLair, 1);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(DataStorage::Instance().dict_maze_room_info.Get(kLair)->looted, 1);
  EXPECT_GT(Held(kGold), gold);
}

TEST_F(MazeServer, ABlessingIsSoldOnlyAtTheCampAltar) {
  StandIn(kLair);
  Protocol_character::MazeShopBuy(kBlessing, 1);
  EXPECT_NE(AwaitReplies(), 0);
  EXPECT_EQ(Held(kMazeStar), 100);
  EXPECT_TRUE(Maze().maze_buff_current.empty());
  StandIn(kCamp);
  Protocol_character::MazeShopBuy(kBlessing, 1);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Held(kMazeStar), 80);
  EXPECT_FALSE(Maze().maze_buff_current.empty());
}

TEST_F(MazeServer, AFightPotionIsDrunkOnlyAsAFightBegins) {
  server_.Arrange([](server::Player me) { me.Give(kFuryDraught, 3); });
  struct Case {
    const char* where;
    int room;
    int level;
  };
  for (const Case& refused : {Case{"the camp, with no fight", kCamp, kMazeLevel},
                              Case{"a lair, while the maze is closed", kLair, kMazeLevel - 1}}) {
    StandIn(refused.room);
    server_.Arrange([&](server::Player me) { me.SetLevel(refused.level); });
    Protocol_character::UseItem(kFuryDraught, 1, "", 0);
    EXPECT_NE(AwaitReplies(), 0) << refused.where;
    EXPECT_EQ(Held(kFuryDraught), 3) << refused.where;
  }
  server_.Arrange([](server::Player me) { me.SetLevel(kMazeLevel); });
  StandIn(kLair);
  Protocol_character::UseItem(kFuryDraught, 1, "", 0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(Held(kFuryDraught), 2);
  Protocol_character::MazeRoomEndBattle(kLair, 1);
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_character::UseItem(kFuryDraught, 1, "", 0);
  EXPECT_NE(AwaitReplies(), 0) << "the lair's monster has fallen";
  // At a raider's den, before the raid's first round only.
  StandIn(kRaidersDen);
  Protocol_character::UseItem(kFuryDraught, 1, "", 0);
  ASSERT_EQ(AwaitReplies(), 0);
  const int raid = DataStorage::Instance().my_rob_target_info_arr.Find(&rob_target_info::maze_room_id, kRaidersDen)->id;
  Protocol_character::RobEndBattle(raid, 1, "(0,1)", "(0,0)");
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_character::UseItem(kFuryDraught, 1, "", 0);
  EXPECT_NE(AwaitReplies(), 0);
  EXPECT_EQ(Held(kFuryDraught), 1);
}

TEST_F(MazeServer, ARaidTakesItsRoundsInOrderWhileItIsOpen) {
  const Ref<rob_target_info> target =
      DataStorage::Instance().my_rob_target_info_arr.Find(&rob_target_info::maze_room_id, kRaidersDen);
  ASSERT_TRUE(target);
  const int raid = target->id;
  const auto rounds = [&] {
    int count = 0;
    server_.Arrange([&](server::Player me) {
      for (const Ref<rob_battle_info>& round : me.Rows<rob_battle_info>()) count += round->result_id == raid ? 1 : 0;
    });
    return count;
  };
  StandIn(kRaidersDen);
  Protocol_character::RobEndBattle(raid, 2, "(0,1)", "(0,1)");
  EXPECT_NE(AwaitReplies(), 0) << "round 1 comes first";
  Protocol_character::RobEndBattle(raid, 1, "(0,1)", "(0,1)");
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_character::RobEndBattle(raid, 1, "(0,1)", "(0,0)");
  EXPECT_NE(AwaitReplies(), 0) << "round 1 is fought once";
  EXPECT_EQ(rounds(), 1);
  // Leaving the floor ends the raid.
  Protocol_character::MazeRefresh(0, kFirstFloor);
  ASSERT_EQ(AwaitReplies(), 0);
  Protocol_character::RobEndBattle(raid, 2, "(0,1)", "(0,0)");
  EXPECT_NE(AwaitReplies(), 0) << "the raid is over";
  EXPECT_EQ(rounds(), 1);
}

}  // namespace
}  // namespace tavu
