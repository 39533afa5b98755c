/*
 * Checks batch battles from a row's id lists to the choice of the next fight. BuildPairs turns a
 * row into pairs of a red and a blue id, and NextAfterFight decides from a fight's result whether
 * to repeat it or move to another pair or row. UpdateFightBoss settles a fight that runs too long,
 * which needs a component on a scene object and stepped frames, while the pair tests work on plain
 * values. The console command that queues row ids comes last.
 */
#include <gmock/gmock.h>

#include "data/prototype_storage.h"
#include "data/records/records.h"
#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "tests/support/engine/frames.h"
#include "tools/console/command_registry.h"
#include "tools/testmode/game_mode_test.h"

namespace tavu {
namespace {

using testing::AnyOf;
using testing::Each;
using testing::ElementsAre;
using testing::Field;

// An order of 0 takes the list as it stands, a positive one is the number of random picks from it,
// and a negative one leads to no pairs.
batch_battle_config Row(std::string red, std::string blue, int redOrder, int blueOrder) {
  batch_battle_config row;
  row.red_team = std::move(red);
  row.blue_team = std::move(blue);
  row.red_team_order = redOrder;
  row.blue_team_order = blueOrder;
  return row;
}

TEST(BatchPairs, AnOrderOfZeroTakesEveryIdInOrderAndAnEmptyBlueListIsTheRedOne) {
  // The red id is the outer loop, and with the red list also used as blue an id meets itself: two
  // ids give 2 * 2 = 4 pairs.
  EXPECT_THAT(BuildPairs(Row("1001,1002", "", 0, 0)),
              ElementsAre(PairId{1001, 1001}, PairId{1001, 1002}, PairId{1002, 1001}, PairId{1002, 1002}));
  EXPECT_THAT(BuildPairs(Row("7", "3,5", 0, 0)), ElementsAre(PairId{7, 3}, PairId{7, 5}));
}

TEST(BatchPairs, RandomPicksComeInGroupsOfBluePicksForEachRedPick) {
  // The seed makes the picks the same in each run, but the checks look at grouping and membership
  // and would hold for other picks too.
  Random::Seed(5);
  const std::vector<PairId> pairs = BuildPairs(Row("1,2,3", "10,20", 3, 2));
  // Three red picks times two blue picks make 6. The size has to be right before the loop, which
  // reads the pairs two at a time.
  ASSERT_EQ(pairs.size(), 6u);
  for (std::size_t i = 0; i < pairs.size(); i += 2) EXPECT_EQ(pairs[i].Id1, pairs[i + 1].Id1) << i;
  EXPECT_THAT(pairs, Each(Field(&PairId::Id1, AnyOf(1, 2, 3))));
  EXPECT_THAT(pairs, Each(Field(&PairId::Id2, AnyOf(10, 20))));

  // Every blue id in order for each random red pick, and random blue picks for each red id in order.
  const std::vector<PairId> everyBlue = BuildPairs(Row("4", "10,20", 2, 0));
  // With a single red id to pick from, the random pick can only be 4, so the exact order can be
  // compared.
  EXPECT_THAT(everyBlue, ElementsAre(PairId{4, 10}, PairId{4, 20}, PairId{4, 10}, PairId{4, 20}));
  const std::vector<PairId> everyRed = BuildPairs(Row("4,5", "10", 0, 2));
  EXPECT_THAT(everyRed, ElementsAre(PairId{4, 10}, PairId{4, 10}, PairId{5, 10}, PairId{5, 10}));
}

TEST(BatchPairs, ANegativeOrderOrAnEmptyListMakesNoPairs) {
  EXPECT_TRUE(BuildPairs(Row("1,2", "3", -1, 1)).empty());
  EXPECT_TRUE(BuildPairs(Row("1,2", "3", 1, -2)).empty());
  // An empty red list isn't filled from the blue one; the replacement works in the other
  // direction.
  EXPECT_TRUE(BuildPairs(Row("", "3", 2, 1)).empty());
  EXPECT_TRUE(BuildPairs(Row("", "", 0, 0)).empty());
}

TEST(BatchPairs, BlueIdsFromOneTo999AreBossLevels) {
  for (const int id : {1, 999}) EXPECT_TRUE(IsBossLevel(id)) << id;
  for (const int id : {0, -3, 1000, 200002}) EXPECT_FALSE(IsBossLevel(id)) << id;
}

TEST(BatchFightEnd, RepeatsThenMovesOnByTheRowsOrdersAndTheResult) {
  using enum AfterFight::Step;
  // Indices 0 to 2 belong to red id 1 and index 3 to red id 2, so giving up on red id 1 at index 0
  // or 1 leads to 3.
  const std::vector<PairId> pairs{{1, 10}, {1, 20}, {1, 30}, {2, 10}};
  batch_battle_config inOrder = Row("1,2", "10,20,30", 0, 0);
  // With repeats configured and none left, a duel has used them up and the red id's other pairs
  // are skipped. The row "once" sets no repeats, and there the same 0 just moves on to the next
  // pair.
  inOrder.retry_times = 2;
  batch_battle_config picked = Row("1,2", "10,20,30", 1, 0);
  batch_battle_config once = Row("1,2", "10,20,30", 0, 0);
  const struct {
    const char* what;
    const batch_battle_config& row;
    int pair;
    bool pvp;
    bool won;
    int retries;
    // Retry keeps the index of the pair and NextPair carries the new one. An index of 4, the size
    // of the list, means that no pair is left.
    AfterFight next;
  } cases[] = {
      {"a duel repeats whatever its result", inOrder, 0, true, true, 2, {Retry, 0}},
      {"a lost duel too", inOrder, 0, true, false, 1, {Retry, 0}},
      {"the last repeat of a duel gives up the red id's other pairs", inOrder, 0, true, false, 0, {NextPair, 3}},
      {"without repeats, the next pair", once, 0, true, true, 0, {NextPair, 1}},
      {"random red picks go on to the next pair", picked, 1, true, true, 0, {NextPair, 2}},
      {"a won boss fight uses no repeat", inOrder, 1, false, true, 2, {NextPair, 2}},
      {"a lost boss fight repeats", inOrder, 1, false, false, 1, {Retry, 1}},
      {"lost for good, the next red id", once, 1, false, false, 0, {NextPair, 3}},
      {"lost for good with random red picks, the next row", picked, 1, false, false, 0, {NextRow, 1}},
      {"the last pair's win leaves none", once, 3, false, true, 0, {NextPair, 4}},
  };
  for (const auto& fight : cases) {
    EXPECT_EQ(NextAfterFight(fight.row, pairs, fight.pair, fight.pvp, fight.won, fight.retries), fight.next)
        << fight.what;
  }
}

TEST(BatchFightEnd, AFightThatNobodyWinsIsLostOnceItsTimeIsPast120Seconds) {
  const Handle<SceneObject> object = SceneObject::Create("GameModeTest");
  const Handle<GameModeTest> mode = object->AddComponent<GameModeTest>();
  mode->SetBattleResult(BattleResultType::Unset);
  // Whole seconds of frames, then one more: the limit itself is still no loss.
  for (int frame = 0; frame < 120 * 50; ++frame) {
    // 120 * 50 frames of 0.02 s add up to 120 s. The fight's end is checked after each of them, so
    // a loss declared too early would show in the result.
    StepFrames(1, 0.02f);
    mode->UpdateFightBoss();
  }
  EXPECT_NEAR(mode->BattleSeconds(), 120, 0.01f);
  EXPECT_EQ(mode->BattleResult(), BattleResultType::Unset);
  StepFrames(1, 0.02f);
  mode->UpdateFightBoss();
  EXPECT_EQ(mode->BattleResult(), BattleResultType::Lose);

  // The time is already past the limit here, so the next update would turn this into a loss if it
  // didn't look at the result first.
  mode->SetBattleResult(BattleResultType::Win);
  StepFrames(1, 0.02f);
  mode->UpdateFightBoss();
  EXPECT_EQ(mode->BattleResult(), BattleResultType::Win) << "a result already there stays";
}

TEST(BatchBattleCommand, QueuesTheListedIdsAboveZeroInOrder) {
  // The words read as 1, 2, 3, 0 and 5; the 0 is dropped and the rest keep their order.
  ASSERT_TRUE(ConsoleCommands().Run("batch battle 1~3 0,5"));
  EXPECT_THAT(GameModeTest::Instance().TestIdList, ElementsAre(1, 2, 3, 5));
  auto& rows = PrototypeStorage::Instance().dict_batch_battle_config;
  // Stored with the larger id first, so that the table's order can be told from a sorted one.
  for (const int id : {8, 3}) {
    auto row = MakeRef<batch_battle_config>();
    row->id = id;
    rows.Set(id, row);
  }
  ASSERT_TRUE(ConsoleCommands().Run("batch battle all"));
  EXPECT_THAT(GameModeTest::Instance().TestIdList, ElementsAre(8, 3)) << "every row, in the table's order";
}

}  // namespace
}  // namespace tavu
