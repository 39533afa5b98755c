#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

#include "data/data_storage.h"
#include "protocol/requests.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using server::ErrorCode;

template <class Row>
std::vector<Ref<Row>> ByOrder(const RecordMap<Row>& rows) {
  std::vector<Ref<Row>> sorted(rows.begin(), rows.end());
  std::ranges::sort(sorted, {}, &Row::order);
  return sorted;
}

TEST(Rankings, EachBoardListsAHundredPlacesBestFirstAndRefusesWhatIsNoBoard) {
  LiveServer server;
  const int me = server.EnterNewCharacter();
  server.Arrange([](server::Player player) {
    player.Info().battle_power = 999999;
    player.Info().maze_star = 3;
  });
  DataStorage& store = DataStorage::Instance();

  Protocol_utility::GetTopLeaderBoard(1, 0, 100);
  ASSERT_EQ(AwaitReplies(), 0);
  const auto power = ByOrder(store.dict_lb_battle_power_info);
  ASSERT_EQ(power.size(), 100u);
  EXPECT_EQ(power.front()->character_id, me);
  for (std::size_t place = 0; place < power.size(); ++place) {
    EXPECT_EQ(power[place]->order, static_cast<int>(place) + 1);
    if (place > 0) EXPECT_LE(power[place]->battle_power, power[place - 1]->battle_power);
  }

  // The plunder board ranks by stars, which its rows carry; the player's three stars are not among the best.
  Protocol_utility::GetTopLeaderBoard(6, 0, 100);
  ASSERT_EQ(AwaitReplies(), 0);
  const auto plunder = ByOrder(store.dict_lb_rob_info);
  ASSERT_EQ(plunder.size(), 100u);
  EXPECT_TRUE(std::ranges::is_sorted(plunder, std::greater{}, &lb_rob_info::rob_star));
  EXPECT_NE(plunder.front()->character_id, me);

  // Across servers, the same boards.
  store.dict_lb_tower_info.Clear();
  Protocol_utility::GetTopLeaderBoard(10004, 0, 100);
  ASSERT_EQ(AwaitReplies(), 0);
  EXPECT_EQ(store.dict_lb_tower_info.Count(), 100);

  for (const auto [type, count] :
       {std::pair{5, 100}, std::pair{10005, 100}, std::pair{0, 100}, std::pair{1, 101}, std::pair{1, 0}}) {
    Protocol_utility::GetTopLeaderBoard(type, 0, count);
    EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::BadRequest) << type << " " << count;
  }
}

TEST(Rankings, TheLadderBoardBringsItsPodiumAndThePlayerLearnsTheirStanding) {
  LiveServer server;
  const int me = server.EnterNewCharacter();
  server.Arrange([](server::Player player) { player.One<character_challenge_info>().ladder_score = 99999; });
  DataStorage& store = DataStorage::Instance();

  Protocol_utility::GetTopLeaderBoard(3, 0, 100);
  ASSERT_EQ(AwaitReplies(), 0);
  const auto ladder = ByOrder(store.dict_lb_ladder_info);
  ASSERT_EQ(ladder.size(), 100u);
  EXPECT_EQ(ladder.front()->character_id, me);
  // The podium's other two are built from their profiles.
  EXPECT_TRUE(store.dict_character_info.Get(ladder[1]->character_id));
  EXPECT_TRUE(store.dict_character_info.Get(ladder[2]->character_id));

  Protocol_utility::GetMyLeaderBoard(3);
  ASSERT_EQ(AwaitReplies(), 0);
  const today_leader_board_info& today = *store.my_today_leader_board_info;
  EXPECT_EQ(today.ladder_rank, 1.0F);
  EXPECT_EQ(today.ladder_score, 99999);
  // Below the hundred listed, the standing is the share of the board above.
  EXPECT_GT(today.tower_rank, 0.5F);
  EXPECT_LE(today.tower_rank, 1.0F);

  Protocol_utility::GetMyLeaderBoard(7);
  EXPECT_EQ(static_cast<ErrorCode>(AwaitReplies()), ErrorCode::BadRequest);
}

}  // namespace
}  // namespace tavu
