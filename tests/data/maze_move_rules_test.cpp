/*
 * Runs MazeMoveRules::Regained over a table of cases: moves held, seconds passed and seconds
 * carried go in; the new count, the seconds to carry on and the wait for the next move come out.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "data/maze_move_rules.h"

namespace tavu {
namespace {

TEST(MazeMoveRules, CountMovesBackUpToTheMostAndCarryTheSecondsTowardsTheNext) {
  constexpr int kPeriod = 480, kMost = 20;
  struct Case {
    int held;
    long long since;
    // For the first row, 3600 / 480 gives 7 moves with 240 seconds over, so the next is 480 - 240
    // = 240 away. In the row for 19 held, two periods have passed but only one move fits, and the
    // 40 seconds over are dropped. A wait of -1 means that no move is on its way.
    int left, moves, leftAfter, toNext;
  } cases[] = {
      {.held = 0, .since = 3600, .left = 0, .moves = 7, .leftAfter = 240, .toNext = 240},
      {.held = 0, .since = 200, .left = 280, .moves = 1, .leftAfter = 0, .toNext = 480},  // the carried seconds count
      {.held = 0, .since = 300, .left = 0, .moves = 0, .leftAfter = 300, .toNext = 180},  // none yet within a period
      {.held = 5, .since = -600, .left = 100, .moves = 5, .leftAfter = 100, .toNext = 380},  // a clock set back
      {.held = 18, .since = 36000, .left = 0, .moves = 20, .leftAfter = 0, .toNext = -1},    // no further than the most
      {.held = 19, .since = 1000, .left = 0, .moves = 20, .leftAfter = 0, .toNext = -1},    // the time full is not kept
      {.held = 25, .since = 3600, .left = 100, .moves = 25, .leftAfter = 0, .toNext = -1},  // bought ones are kept
  };
  for (const Case& c : cases) {
    const MazeMoveRules::Count count = MazeMoveRules::Regained(c.held, kMost, c.since, c.left, kPeriod);
    EXPECT_EQ(std::tuple(count.moves, count.leftSeconds, count.secondsToNext),
              std::tuple(c.moves, c.leftAfter, c.toNext))
        << c.held << " held, " << c.since << " s since, " << c.left << " s left";
  }
  // A period of 0 cannot be divided by, so the moves and carried seconds must come back untouched.
  const MazeMoveRules::Count none = MazeMoveRules::Regained(3, kMost, 3600, 10, 0);
  EXPECT_EQ(std::tuple(none.moves, none.leftSeconds, none.secondsToNext), std::tuple(3, 10, -1))
      << "a period of no time brings none";
}

}  // namespace
}  // namespace tavu
