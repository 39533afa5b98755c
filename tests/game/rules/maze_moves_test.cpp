#include <gtest/gtest.h>

#include <functional>

#include "data/conditions/enum_condition_helper.h"
#include "data/data_storage.h"
#include "game/account/account.h"
#include "game/rules/maze/plunder_rules.h"
#include "protocol/requests.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

// The sample's maze gives a move back every 8 minutes up to 20; the first level of the step tech makes it 7, that of
// the cap tech 22, and so does the first VIP level.
constexpr int kCapTech = 2, kRecoveryTech = 3;
constexpr int kScienceLevel = 25;
constexpr int kPinch = 1;  // The first VIP level comes with the smallest pack.

const character_maze_info& Maze() { return *DataStorage::Instance().my_character_maze_info; }

/// A character who may learn techs, on the maze's first floor.
class MazeMovesAtANewRate : public testing::Test {
 protected:
  void SetUp() override {
    RegisterAccount();  // The clock follows the GM time moves.
    server_.EnterNewCharacter();
    server_.Arrange([](server::Player me) {
      me.SetLevel(kScienceLevel);
      me.Give(ENUM_CONDITION_GOLD, 100000);
    });
    Protocol_character::MazeGetInfo();
    ASSERT_EQ(AwaitReplies(), 0);
  }

  /// The moves held `minutes` after their last count, which left them at `moves`.
  void CountedAgo(int moves, int minutes) {
    server_.Arrange([=](server::Player me) {
      character_maze_info& maze = me.One<character_maze_info>();
      maze.maze_move = moves;
      maze.maze_move_left_time = 0;
      maze.maze_move_sync_time = DateTime::Parse(maze.maze_move_sync_time).AddMinutes(-minutes).ToString();
    });
  }

  /// The moves that the client shows and that the server then counts.
  static std::pair<int, int> ShownAndCounted() {
    const int shown = UIFeaturePlunder::GetMazeMoves()->shown;
    Protocol_character::MazeGetInfo();
    EXPECT_EQ(AwaitReplies(), 0);
    return {shown, Maze().maze_move};
  }

  LiveServer server_;
};

TEST_F(MazeMovesAtANewRate, TheTimeBeforeAFasterRecoveryIsLearntCountsAtTheOldRate) {
  CountedAgo(0, 60);
  Protocol_character::TechLevelUp(kRecoveryTech);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(ShownAndCounted(), std::pair(7, 7)) << "an hour at 8 minutes, not at 7";
  EXPECT_EQ(UIFeaturePlunder::GetMazeMoves()->secondsToNext, 3 * 60) << "4 minutes gone towards the next, of 7";

  Protocol_gm::GMTimeForward(3, 0);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(ShownAndCounted(), std::pair(8, 8));
}

TEST_F(MazeMovesAtANewRate, MovesComeBackToTheOldCapUntilItIsRaised) {
  const std::function<void()> raises[] = {
      [] { Protocol_character::TechLevelUp(kCapTech); },
      [] {
        Protocol_utility::ShopBuyIAP(
            kPinch, PrototypeStorage::Instance().dict_iap_product_config.Get(kPinch)->product_id, CheckOut(kPinch));
      },
  };
  for (const auto& raise : raises) {
    server_.Arrange([](server::Player me) {
      me.Info().is_vip = 0;
      me.Info().vip_exp = 0;
      me.Rows<tech_info>().Clear();
    });
    CountedAgo(0, 601);
    raise();
    ASSERT_EQ(AwaitReplies(), 0);
    ASSERT_EQ(UIFeaturePlunder::GetMazeMoves()->max, 22);
    EXPECT_EQ(ShownAndCounted(), std::pair(20, 20)) << "full at 20 for hours, then raised";
    EXPECT_EQ(UIFeaturePlunder::GetMazeMoves()->secondsToNext, 8 * 60) << "the time spent full counts for nothing";
  }
}

TEST_F(MazeMovesAtANewRate, ACountWhoseTimeCantBeReadIsFullOnBothSides) {
  for (const char* time : {"", "soon"}) {
    server_.Arrange([time](server::Player me) {
      character_maze_info& maze = me.One<character_maze_info>();
      maze.maze_move = 3;
      maze.maze_move_left_time = 100;
      maze.maze_move_sync_time = time;
    });
    EXPECT_EQ(ShownAndCounted(), std::pair(20, 20)) << "'" << time << "' reads as the earliest day there is";
    EXPECT_EQ(Maze().maze_move_left_time, 0) << time;
  }
}

}  // namespace
}  // namespace tavu
