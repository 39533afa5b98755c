/*
 * Checks which techs can be raised and in what order they are shown, then the research items and
 * the time arithmetic. GiveTechs supplies the tech tables, and the bound replies supply gold,
 * diamonds, items and learned levels. A tech's next cost depends on its learned level, so the same
 * balance can suffice for one level and not for the next.
 */
#include <gtest/gtest.h>

#include "data/data_storage.h"
#include "game/rules/science/science_rules.h"
#include "shell/time_manager.h"
#include "tests/support/data/stores.h"

namespace tavu {
namespace {

using namespace UIFeaturePersonalScience;

/// Four techs, each unlocked and raised for gold; tech 4's unlock also needs level 30.
void GiveTechs() {
  AddTableRows("tech_config", R"([{"id": 1}, {"id": 2}, {"id": 3}, {"id": 4}])");
  AddTableRows("tech_level_config", R"json([
      {"id": 11, "tech_id": 1, "level": 1, "cost": "(1,100)"}, {"id": 12, "tech_id": 1, "level": 2, "cost": "(1,900)"},
      {"id": 21, "tech_id": 2, "level": 1, "cost": "(2,50)"},
      {"id": 31, "tech_id": 3, "level": 1, "cost": "(390001,5)"},
      {"id": 41, "tech_id": 4, "level": 1, "cost": "(1,10)", "condition": "(level>=30)"}])json");
}

TEST(ScienceRules, OrdersTechsByWhatCanBeRaisedThenByWhatIsHeld) {
  GiveTechs();
  BindReply({{"character_info", R"({"id": 1, "gold": 500, "diamond": 20, "level": 5})"},
             {"item_info", R"([{"id": 1, "character_id": 1, "item_id": 390001, "amount": 3}])"},
             {"tech_info", R"([{"id": 1, "character_id": 1, "tech_id": 1, "level": 1}])"}});
  EXPECT_TRUE(CheckTechHaveLearned(1));
  EXPECT_EQ(GetUnLockedTechConfigId(), (std::vector{1}));
  EXPECT_EQ(GetLockedTechConfigId(), (std::vector{2, 3, 4}));
  // Tech 1's next level wants 900 gold of 500; tech 2 wants 50 diamonds of 20; tech 3 five tickets of 3; tech 4's
  // condition fails, so it holds nothing towards it.
  for (const auto& [tech, can, held] : {std::tuple(1, false, 500), {2, false, 20}, {3, false, 3}, {4, false, 0}}) {
    EXPECT_EQ(CheckTechCanLevelUp(tech), can) << tech;
    EXPECT_EQ(GetTechLevelUpCostOwnNum(tech), held) << tech;
  }
  // No tech can be raised yet, so the held amounts 500, 20, 3 and 0 decide. The input is reversed
  // so that an unsorted result would fail.
  EXPECT_EQ(GetSortedTechConfigId({4, 3, 2, 1}), (std::vector{1, 2, 3, 4}));
  // Only the character changes; the learned level of tech 1 stays stored, so it still wants 900.
  // With 60 of 50 diamonds tech 2 can be raised and goes first, although tech 1 holds 500.
  BindReply({{"character_info", R"({"id": 1, "gold": 500, "diamond": 60, "level": 5})"}});
  EXPECT_EQ(GetSortedTechConfigId({4, 3, 2, 1}), (std::vector{2, 1, 3, 4}));
  EXPECT_FALSE(CheckTechCanLevelUp(9));
}

TEST(ScienceRules, FindsResearchItemsAndCountsTheirTimes) {
  AddTableRows("tech_research_config", R"([{"id": 1, "item_id": 7, "time": 60}, {"id": 2, "item_id": 8, "time": 60},
      {"id": 3, "item_id": 7, "time": 120}])");
  AddTableRows("tech_research_slot_config", R"([{"id": 1}, {"id": 2}, {"id": 3}])");
  BindReply({{"character_info", R"({"id": 1})"},
             {"research_info", R"([{"id": 1, "character_id": 1, "slot": 2, "research_id": 3},
                                   {"id": 2, "character_id": 1, "slot": 1, "research_id": 99}])"}});
  EXPECT_EQ(GetTechResearchConfigLst(), (std::vector{7, 8}));
  EXPECT_EQ(GetSelectTechResearchConfigLstByItemid(7).size(), 2u);
  EXPECT_EQ(GetTechResearchConfigByItemid(7)->id, 1);
  // The argument is an item id: stored research 3 leads to item 7. Research 99 has no config row
  // and matches nothing.
  EXPECT_TRUE(CheckHaveResearchedByResearchId(7));
  EXPECT_FALSE(CheckHaveResearchedByResearchId(8));
  EXPECT_EQ(GetResearchSlotIds(), (std::vector{1, 2, 3}));

  // The remaining times below are counted from this server time, so it must be set first.
  TimeManager::SyncServerTime("2024-05-02 05:00:00");
  EXPECT_EQ(GetTotalNeedUsedTime("2024-05-02 05:00:00", "2024-05-03 06:01:01"), 86400 + 3661);
  // Four days and five hours are written as 101 hours; the hours do not roll over into days.
  EXPECT_EQ(GetLeftTimeString("2024-05-06 10:00:05"), "101:00:05");
  EXPECT_LT(GetLeftTime("2024-05-02 04:00:00"), 0);
}

}  // namespace
}  // namespace tavu
