/*
 * Checks the maze's rules for shops, the quiz, buffs and the loot of a run. Each test installs a
 * local player, adds the table rows or binds the server reply it needs, and then asks the rules,
 * which read those shared stores. Times are built from the current time, so expected texts leave
 * room for the moments that pass during a test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/core/date_time.h"
#include "game/player/items/item.h"
#include "game/rules/maze/plunder_items.h"
#include "game/rules/maze/room_rules.h"
#include "game/rules/maze/run_awards.h"
#include "shell/time_manager.h"
#include "tests/support/data/stores.h"
#include "tests/support/game/entered_player.h"

namespace tavu {
namespace {

using namespace UIFeaturePlunder;

constexpr int kGold = 1, kDiamond = 2, kWhetstone = 310001;

/// The message table writes its spaces unbreakable.
std::string Plain(std::string text) {
  // The two bytes are one UTF-8 no-break space. The search resumes where it replaced, which now
  // holds a plain space, so the loop moves on and also catches several in a row.
  for (std::size_t at = text.find("\xC2\xA0"); at != std::string::npos; at = text.find("\xC2\xA0", at))
    text.replace(at, 2, " ");
  return text;
}

TEST(MazeRules, ShopsKeepTheirOrderAndLeaveOutGoodsWhoseConditionFails) {
  InstallLocalPlayer();
  // The table is emptied first, so that only the rows below decide the order and the contents.
  PrototypeStorage::Instance().dict_maze_shop_config.Clear();
  AddTableRows("maze_shop_config", R"json([{"id": 1, "type": 3}, {"id": 2, "type": 1}, {"id": 3, "type": 3},
      {"id": 4, "type": 2}, {"id": 5, "type": 3, "condition": "(level>=50)"}])json");
  BindReply({{"character_info", R"json({"id": 1, "level": 10})json"}});
  // Types come in the order of their first row, 3, 1, 2, and each once, though type 3 has several
  // rows.
  EXPECT_EQ(GetMazeShopType(), (std::vector{3, 1, 2}));
  std::vector<int> ids;
  for (const auto& row : GetMazeShopByMazeShopType(3)) ids.push_back(row->id);
  // Row 5 is of type 3 too, but asks for level 50 and the player is at 10.
  EXPECT_EQ(ids, (std::vector{1, 3}));
}

TEST(MazeRules, TheQuizPaysEachQuestionAndMergesWhatIsWon) {
  InstallLocalPlayer();
  AddTableRows("maze_gamble_setting", R"json({"question_loot_1": "(1,500)", "question_loot_2": "(1,1500)&(2,5)",
      "question_loot_3": "(2,10)"})json");
  // There are three questions, so 0 and 4 are outside the range and give null instead of an empty
  // list.
  EXPECT_FALSE(GetAllCanGetQuestionAward(0));
  EXPECT_FALSE(GetAllCanGetQuestionAward(4));
  EXPECT_FALSE(GetCurrentQuestionAward(4));
  ASSERT_TRUE(GetCurrentQuestionAward(2));
  EXPECT_EQ(GetCurrentQuestionAward(2)->size(), 2u);
  // The awards add up over the questions answered: after two, 500 + 1500 = 2000 gold and 5
  // diamonds; after three, 5 + 10 = 15 diamonds.
  for (const auto& [answered, gold, diamonds] : {std::tuple{1, 500, 0}, {2, 2000, 5}, {3, 2000, 15}}) {
    const auto items = GetAllCanGetQuestionAward(answered);
    ASSERT_TRUE(items) << answered;
    // Indexed by item id, so it has room for ids up to 2 only; the quiz loot above must not name a
    // higher one.
    int held[3] = {};
    for (const auto& item : *items) held[item->Id] += item->Stack;
    EXPECT_EQ(held[kGold], gold) << answered;
    EXPECT_EQ(held[kDiamond], diamonds) << answered;
    EXPECT_EQ(items->size(), diamonds > 0 ? 2u : 1u) << "one item an id";
  }
}

TEST(MazeRules, AQuestionIsDrawnAmongThoseOfItsDifficulty) {
  InstallLocalPlayer();
  PrototypeStorage::Instance().dict_maze_question_config.Clear();
  AddTableRows("maze_question_config", R"json([{"id": 4, "difficult": 1}, {"id": 7, "difficult": 2},
      {"id": 9, "difficult": 2}])json");
  EXPECT_EQ(GetMazeQuestionRandamIndex(1), 4);
  // With no row of that difficulty the result falls back to 1, even though this table has no row
  // 1.
  EXPECT_EQ(GetMazeQuestionRandamIndex(3), 1) << "none of that difficulty";
  std::set<int> drawn;
  // If both rows are equally likely, 200 draws miss one of them with a chance of 2 in 2^200, so
  // the check is random but steady.
  for (int draw = 0; draw < 200; ++draw) drawn.insert(GetMazeQuestionRandamIndex(2));
  EXPECT_EQ(drawn, (std::set{7, 9}));
}

TEST(MazeRules, TheMazeBuffLastsUntilItsEndAndTellsWhatIsLeftInItsLargestUnit) {
  InstallLocalPlayer();
  const DateTime now = TimeManager::Now();
  // The five extra minutes keep the text at 2h while the test runs; with exactly two hours, a
  // moment later only 1h and some minutes would be left.
  const std::string later = now.AddHours(2).AddMinutes(5).ToString();
  BindReply({{"character_info", R"json({"id": 1})json"},
             {"character_maze_info",
              R"json({"id": 1, "maze_buff_current": "951", "maze_buff_endtime": ")json" + later + R"json("})json"},
             {"buff_info", R"json([{"id": 3, "character_id": 1, "buff_id": 951}])json"}});
  ASSERT_TRUE(GetMyCurrentMazeBuff());
  EXPECT_EQ(GetMyCurrentMazeBuff()->buff_id, 951);
  EXPECT_EQ(Plain(GetBuffLeftTimeStr(later)), "Time left 2h");
  // The text counts whole seconds, so the 46 added here show as 45 once any part of a second has
  // gone.
  EXPECT_EQ(Plain(GetBuffLeftTimeStr(now.AddSeconds(46).ToString())), "Time left 45s ");
  EXPECT_EQ(Plain(GetBuffLeftTimeStr(now.AddMinutes(10.5).ToString())), "Time left 10m ");
  // From a day upwards the hours are shown as well, with the half hour cut off.
  EXPECT_EQ(Plain(GetBuffLeftTimeStr(now.AddDays(1).AddHours(3.5).ToString())), "Time left 1d 3h");
  EXPECT_EQ(GetBuffLeftTimeStr(now.AddSeconds(-5).ToString()), "");
  EXPECT_EQ(GetBuffLeftTimeStr(""), "");
  // The end is changed in the store itself, so the buff's record stays bound and only the time can
  // make the answer null.
  DataStorage::Instance().my_character_maze_info->maze_buff_endtime = now.AddSeconds(-1).ToString();
  EXPECT_FALSE(GetMyCurrentMazeBuff()) << "its record is still held, but its time is over";
  std::vector<int> pool;
  // 9999 has no row and is skipped; the others keep the order of the text.
  for (const auto& row : GetBuffConfigsByStr("(951),(9999),(952)")) pool.push_back(row->id);
  EXPECT_EQ(pool, (std::vector{951, 952}));
}

TEST(MazeRules, TheRunKeepsTheLootOfRoomsTakenAndTheUnreadRaidsOfThisRun) {
  InstallLocalPlayer();
  const DateTime now = TimeManager::Now();
  const std::string started = now.AddHours(-1).ToString(), before = now.AddHours(-2).ToString();
  // Rooms 1 and 2 count. Room 3 was robbed, room 5 isn't looted, and room 4 is looted but of a
  // type whose loot is left out. Of the raids, 2 ended before the run started, 3 is already read
  // and 4 won no star. The 99s and 999s would show at once in the sums if such a row were counted.
  BindReply(
      {{"character_info", R"json({"id": 1})json"},
       {"character_maze_info", R"json({"id": 1, "maze_start_time": ")json" + started + R"json("})json"},
       {"maze_room_info", R"json([
                 {"id": 1, "character_id": 1, "index": 1, "type": 14, "looted": 1, "loot": "(1,100)"},
                 {"id": 2, "character_id": 1, "index": 2, "type": 20, "looted": 1, "loot": "(1,50)&(310001,2)"},
                 {"id": 3, "character_id": 1, "index": 3, "type": 22, "looted": 1, "robbed": 1, "loot": "(1,999)"},
                 {"id": 4, "character_id": 1, "index": 4, "type": 24, "looted": 1, "loot": "(2,999)"},
                 {"id": 5, "character_id": 1, "index": 5, "type": 15, "looted": 0, "loot": "(2,999)"}])json"},
       {"rob_result_info", R"json([
                 {"id": 1, "character_id": 1, "star": 2, "battle_end_time": ")json" +
                               now.ToString() +
                               R"json(", "loot_star_1": "(2,10)", "loot_star_2": "(2,5)", "loot_star_3": "(2,99)"},
                 {"id": 2, "character_id": 1, "star": 3, "battle_end_time": ")json" +
                               before + R"json(", "loot_star_1": "(2,99)"},
                 {"id": 3, "character_id": 1, "star": 1, "character_read": 1, "battle_end_time": ")json" +
                               now.ToString() +
                               R"json(", "loot_star_1": "(2,99)"},
                 {"id": 4, "character_id": 1, "star": 0, "battle_end_time": ")json" +
                               now.ToString() + R"json(", "loot_star_1": "(2,99)"}])json"}});
  int held[3] = {}, whetstones = 0;
  for (const auto& item : GetMazaAwardItems()) {
    // The whetstone's id is far beyond the array, so it is counted apart and the next line guards
    // the index.
    if (item->Id == kWhetstone) whetstones += item->Stack;
    if (item->Id <= kDiamond) held[item->Id] += item->Stack;
  }
  EXPECT_EQ(held[kGold], 150);
  EXPECT_EQ(whetstones, 2);
  // Raid 1 has two stars, so it pays 10 + 5 and not the 99 of the third.
  EXPECT_EQ(held[kDiamond], 15) << "two stars of the one raid of this run that is unread";
}

}  // namespace
}  // namespace tavu
