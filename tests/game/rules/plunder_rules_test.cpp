/*
 * Checks the raid rules in two groups: the texts, rounds and defence line-up before a fight, and
 * the scores, loot and records after it. Squads and health travel as strings of bracketed number
 * groups, which the rules parse into units. Id 0 stands for the player's character and other ids
 * for pets. The line-up tests also go through the global MyRound, which InitMyRoundInfo fills and
 * AutoSetDefenceArray rewrites, so their calls depend on order.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "game/player/items/item.h"
#include "game/rules/maze/plunder_results.h"
#include "game/rules/maze/plunder_rules.h"
#include "game/rules/maze/plunder_squads.h"
#include "tests/support/data/stores.h"
#include "tests/support/game/entered_player.h"

namespace tavu {
namespace {

using namespace UIFeaturePlunder;

TEST(PlunderRules, SquadTextsGiveEachUnitItsStarAndAwakening) {
  InstallLocalPlayer();
  const int steps = static_cast<int>(PrototypeStorage::Instance().dict_pet_star_upgrade_config.Count());
  // Star 12 below must still be a star step; with fewer steps it would be read as an awakening.
  ASSERT_GE(steps, 12);
  AddTableRows("pet_awaken_upgrade_config", R"json([{"id": 9902, "pet_id": 7, "awaken": 2, "big_awaken": 4}])json");
  // The third number counts star steps first and awakening steps after them. Step 12 is star (12 -
  // 1) / 5 + 1 = 3 with no awakening; steps + 2 is the last star plus awaken step 2, whose row
  // gives big_awaken 4.
  const std::string text = "(0,35,0),&(7,20,12),(9,5),(7,30," + std::to_string(steps + 2) + ")";
  const auto units = defendsquads(text);
  ASSERT_EQ(units.size(), 3u) << "the entry of two numbers is left out";
  for (const auto& [unit, id, level, star, awaken] :
       {std::tuple{0, 0, 35, 1, 0}, {1, 7, 20, 3, 0}, {2, 7, 30, (steps - 1) / 5 + 1, 4}}) {
    EXPECT_EQ(units[unit].id, id) << unit;
    EXPECT_EQ(units[unit].level, level) << unit;
    EXPECT_EQ(units[unit].star, star) << unit;
    EXPECT_EQ(units[unit].awaken, awaken) << unit;
  }
  const auto left = defendsquadsLeft("(0,0.5),(7,1)");
  ASSERT_EQ(left.size(), 2u);
  EXPECT_FLOAT_EQ(left[0].hpper, 0.5f);
  EXPECT_EQ(left[1].id, 7);
  // The empty entry is dropped, but the unreadable one is kept as a buff with id 0.
  const auto buffs = GetBuffsByString("951,,x", 1);
  ASSERT_EQ(buffs.size(), 2u);
  EXPECT_EQ(buffs[1].buffid, 0);
  EXPECT_EQ(buffs[0].buffType, 1);
}

TEST(PlunderRules, ARaidHasTheRoundsThatWereNotFoughtYet) {
  InstallLocalPlayer();
  BindReply({{"character_info", R"json({"id": 1})json"},
             {"rob_result_info", R"json([{"id": 1, "character_id": 1, "rob_id": 5, "result_1": 1, "result_2": 0,
                 "result_3": -3}, {"id": 2, "character_id": 1, "rob_id": 6, "result_1": 1}])json"}});
  EXPECT_EQ(GetPlunderCountByTargetId(5), 2) << "a lost round counts as fought, -3 does not";
  rob_target_info target;
  target.defend_squad_3 = "(0,10,1)";
  for (const auto& [fought, first, count] : {std::tuple{0, 1, 3u}, {2, 3, 1u}, {3, 0, 0u}}) {
    const auto rounds = GetRoundInfo(target, fought);
    ASSERT_EQ(rounds.size(), count) << fought;
    // With three rounds fought the list is empty, so front() must not be reached.
    if (count > 0) EXPECT_EQ(rounds.front().RoundIndex, first);
  }
  // Squad 3 belongs to round 3 by its number, not by its place in the list: it is found first
  // after two fought rounds, while round 1 stays empty.
  EXPECT_EQ(GetRoundInfo(target, 2).front().idandlevelandstarlst.size(), 1u);
  EXPECT_TRUE(GetRoundInfo(target, 0).front().idandlevelandstarlst.empty());
  EXPECT_EQ(GetPlunderCoolDownTimeStr(59), "<color=#FF0000FF>00'59\"</color>");
  EXPECT_EQ(GetPlunderCoolDownTimeStr(125), "2'5\"");
}

TEST(PlunderRules, TheDefenceIsFilledByTurnsAndIsIncompleteWhileAPlaceAndAPetAreLeft) {
  InstallLocalPlayer();
  BindReply({{"character_info", R"json({"id": 1})json"},
             {"pet_info", R"json([{"id": 1, "character_id": 1, "pet_id": 11, "level": 5},
                 {"id": 2, "character_id": 1, "pet_id": 12, "level": 9},
                 {"id": 3, "character_id": 1, "pet_id": 13, "level": 7},
                 {"id": 4, "character_id": 1, "pet_id": 14, "level": 1}])json"},
             {"character_setting_info", R"json({"id": 1, "maze_unit_1": "11,12", "maze_unit_2": "13",
                 "maze_unit_3": "0"})json"}});
  EXPECT_TRUE(CheckHaveEmptyDefensiveUnit()) << "a pet is missing and places are left";
  InitMyRoundInfo();
  ASSERT_EQ(MyRound.size(), 3u);
  EXPECT_EQ(MyRound[0].ids, (std::vector{11, 12}));
  EXPECT_EQ(GetMyCurrentDefensiveWarrorCount(), 4);
  // An id of -1 marks a free place, three to a round.
  MyRound[0].ids = {-1, -1, -1};
  MyRound[1].ids = {-1, -1, -1};
  MyRound[2].ids = {-1, -1, -1};
  // The first turn gives 12 to round 1, 13 to round 2 and the character to round 3; the second
  // gives 11 and 14 to rounds 1 and 2.
  AutoSetDefenceArray();
  EXPECT_EQ(MyRound[0].ids, (std::vector{12, 11, -1})) << "levels 9 and 5, by turns";
  EXPECT_EQ(MyRound[1].ids, (std::vector{13, 14, -1}));
  EXPECT_EQ(MyRound[2].ids, (std::vector{0, -1, -1}));
  // This reply carries only the units; the four pets of the earlier one stay stored, which makes
  // five warriors with the character.
  BindReply({{"character_setting_info", R"json({"id": 1, "maze_unit_1": "11,12,13", "maze_unit_2": "14",
      "maze_unit_3": "0"})json"}});
  EXPECT_FALSE(CheckHaveEmptyDefensiveUnit()) << "every pet and the character are placed";
  EXPECT_EQ(GetAllMyWarrors().front(), 0);
  EXPECT_EQ(GetAllMyWarrors().size(), 5u);
}

}  // namespace
}  // namespace tavu

namespace tavu {
namespace {

using namespace UIFeaturePlunder;

TEST(PlunderResults, ARoundTellsTheScoreAndTheStarsLootAndRecordsAreNewestFirst) {
  InstallLocalPlayer();
  rob_target_info target;
  target.loot_star_2 = "(1,100)&(2,5)";
  rob_result_info raid;
  raid.result_1 = 1;
  raid.result_2 = 0;
  raid.result_3 = -1;
  raid.star = 1;
  raid.loot_star_1 = "(1,50)";
  raid.loot_star_2 = "(1,70)";
  raid.loot_star_3 = "(2,9)";
  // The last fought round is 2, since -1 marks a round not fought. The raid has one star, so the
  // next award count comes from the target's loot_star_2, which lists two goods.
  const PlunderResult after = getPlunderRoundResult(raid, target);
  EXPECT_EQ(after.RoundIndex, 2);
  EXPECT_FALSE(after.Success) << "round 2 was lost";
  EXPECT_EQ(after.score, "1:1");
  EXPECT_EQ(after.nextRoundAwardCount, 2);
  ASSERT_EQ(after.Awards.size(), 1u);
  EXPECT_EQ(after.Awards.front()->Stack, 50);
  raid.star = 2;
  EXPECT_EQ(GetPlunderSource(raid).size(), 2u) << "gold merged, and diamonds";
  // Gold is 50 + 70 from the first two loot fields; the diamonds are those of loot_star_3.
  EXPECT_EQ(GetCurrentPlunderAllAwards(raid).front()->Stack, 120);
  rob_result_info none;
  none.result_1 = none.result_2 = none.result_3 = -1;
  EXPECT_TRUE(getPlunderRoundResult(none, target).Success);
  EXPECT_EQ(getPlunderRoundResult(none, target).score, "0:0");

  std::string rows;
  const char* times[] = {"2025-06-04T10:00:00", "", "2025-06-04T12:00:00", "2025-06-04T11:00:00"};
  for (int n = 0; n < 4; ++n) {
    rows += fmt::format(
        R"json({}{{"id": {}, "character_id": 1, "rob_id": {}, "result_3": {}, "battle_start_time": "{}"}})json",
        n ? "," : "", n + 1, n + 1, n == 3 ? -3 : 0, times[n]);
  }
  rows += R"json(,{"id": 9, "character_id": 1, "rob_id": 9, "result_3": -1})json";
  BindReply({{"character_info", R"json({"id": 1})json"}, {"rob_result_info", "[" + rows + "]"}});
  // Record 1 swaps with 3 and then with 4, while record 2 without a time is never swapped and
  // stays second. A result_3 of -3 counts as finished, -1 does not.
  std::vector<int> order;
  for (const auto& record : GetPlunderRecordLst(1)) order.push_back(record->id);
  EXPECT_EQ(order, (std::vector{3, 2, 4, 1})) << "the unfinished raid is left out, the untimed one keeps its place";

  EXPECT_EQ(GetRobBattleDefendSquadHpLeftSrt("(0,10,1),(1203,5,3)"), "(0,1),(1203,1),");
  // The squad's id 0 is matched with the health entry of id 0, then replaced by the character id
  // 77 that is passed in.
  const auto units = GetUnitResultLst("(0,10,1),(1203,5,3)", "(0,0.25)", 77, "Grimble", "avatar", 2);
  ASSERT_EQ(units.size(), 1u) << "the pet has no health entry";
  EXPECT_TRUE(units[0].IsChara);
  EXPECT_EQ(units[0].Unitid, 77);
  EXPECT_FLOAT_EQ(units[0].hp_per, 0.25f);
}

}  // namespace
}  // namespace tavu
