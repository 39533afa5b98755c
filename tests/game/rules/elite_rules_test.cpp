#include <gtest/gtest.h>

#include "engine/core/text.h"
#include "game/rules/campaign/elite_gathering.h"
#include "shell/time_manager.h"
#include "tests/support/data/stores.h"

namespace tavu {
namespace {

using namespace UIFeatureEliteStage;

constexpr int kSite = 700005;

/// A site that makes 10 of item 5 and 2 of item 6 an hour at the full rate, and holds 4 hours of them.
class EliteRules : public testing::Test {
 protected:
  void SetUp() override {
    ClearData();
    AddTableRows("elite_stage_config", R"json([{"id": 700005, "gather_base_power": 100, "gather_min_power": 0,
        "gather_loot_max": 4, "gather_loot_per_hour": "(5,10)&(6,2)"
  }])json");
    // Research not yet learnt: both factors are 1.
    AddTableRows("tech_level_config", R"json([{"id": 1, "tech_id": 16, "level": 1, "delta_effect": 12.5},
        {"id": 2, "tech_id": 17, "level": 1, "delta_effect": 12.5}])json");
    TimeManager::SyncServerTime("2030-06-10 12:00:00");
  }

  static void Site(std::string_view lastCalc, std::string_view left, float rate = 1) {
    BindReply({{"character_info", R"({"id": 1})"},
               {"elite_stage_info", FormatText(R"json([{{"character_id": 1, "stage_id": {0}, "gathering": 1,
                   "gather_rate": {1}, "last_calc_time": "{2}", "last_calc_left": "{3}"}}])json",
                                               kSite, rate, lastCalc, left)}});
  }

  static void Pets(std::initializer_list<std::pair<int, int>> idsAndScores) {
    std::string rows = "[";
    for (const auto& [id, score] : idsAndScores) {
      rows += FormatText(R"({0}{{"character_id": 1, "pet_id": {1}, "elite_stage_score": {2}}})",
                         rows.size() > 1 ? "," : "", id, score);
    }
    BindReply({{"character_info", R"({"id": 1})"}, {"pet_info", rows + "]"}});
  }
};

TEST_F(EliteRules, PredictsTheSitesFillFromItsLastSettlement) {
  int progress = -1;
  // Two hours at half rate: 10 of 40 and 2 of 8, a quarter full, six hours to go.
  Site("2030-06-10 10:00:00", "(5,0)&(6,0)", 0.5F);
  EXPECT_FALSE(IsTimeOut(kSite, progress));
  EXPECT_EQ(progress, 25);
  currCollectionStageId = kSite;
  RefreshCurrCollectionState();
  EXPECT_EQ(currCollectionProgress, 25);
  EXPECT_EQ(currCollectionStageLeftTime, 6 * 3600);
  ASSERT_EQ(currCcllectIncome.size(), 2u);
  EXPECT_FLOAT_EQ(currCcllectIncome[0].value, 10);
  EXPECT_TRUE(CanOneKeyAward());

  // Full: every amount at its capacity, the fill kept at 100 there and reported as 0 by the full test.
  Site("2030-06-09 12:00:00", "(5,1)&(6,1)");
  EXPECT_TRUE(IsTimeOut(kSite, progress));
  EXPECT_EQ(progress, 0);
  RefreshCurrCollectionState();
  EXPECT_EQ(currCollectionProgress, 100);
  EXPECT_EQ(currCollectionStageLeftTime, 0);
  EXPECT_FLOAT_EQ(currCcllectIncome[1].value, 8);

  // Nothing carried reads as none of each resource, and brings nothing to collect at once.
  Site("2030-06-10 10:00:00", "", 0.5F);
  EXPECT_FALSE(IsTimeOut(kSite, progress));
  EXPECT_EQ(progress, 25);
  EXPECT_FALSE(CanOneKeyAward());

  // A settlement ahead of the clock predicts nothing whole yet.
  Site("2030-06-10 13:00:00", "");
  EXPECT_FALSE(IsTimeOut(kSite, progress));
  EXPECT_EQ(progress, 0);
  RefreshCurrCollectionState();
  EXPECT_EQ(currCollectionProgress, 0);
  EXPECT_FALSE(CanOneKeyAward());
}

TEST_F(EliteRules, ProposesTheWeakestTeamThatWillDo) {
  Pets({{1, 30}, {2, 50}, {3, 20}});
  struct Case {
    int base, least;
    std::string_view team;
    int result;
  };
  for (const Case& c : std::initializer_list<Case>{
           {45, 0, "2", 0}, {70, 0, "2,3", 0}, {100, 10, "2,1,3", 0}, {120, 101, "", 3141}, {120, 90, "2,1,3", 0}}) {
    const std::string row = FormatText(R"json({{"id": {0}, "gather_base_power": {1}, "gather_min_power": {2}, )json",
                                       kSite, c.base, c.least);
    AddTableRows("elite_stage_config", "[" + row + R"json("gather_loot_per_hour": "(5,10)"}])json");
    std::string team = "x";
    EXPECT_EQ(OnKeyArray(kSite, team, std::nullopt), c.result) << c.base;
    EXPECT_EQ(team, c.team) << c.base;
  }
  std::string team;
  EXPECT_EQ(OnKeyArray(kSite, team, std::vector<int>{1, 2, 3}), 3141);
  EXPECT_EQ(OnKeyArray(700099, team, std::nullopt), -1);
  EXPECT_EQ(GetPetStageScoreSum({2, 3, 9}), 70);
}

TEST_F(EliteRules, OpensPetPositionsByChapter) {
  AddTableRows("stage_config", R"json([{"id": 101001, "chapter_id": 1, "progress": 1},
      {"id": 101002, "chapter_id": 1, "progress": 2}, {"id": 102001, "chapter_id": 2, "progress": 3}])json");
  for (const auto& [reached, positions] : {std::pair(0, 1), {2, 2}, {3, 2}}) {
    BindReply({{"character_info", R"({"id": 1})"},
               {"character_statistic_info", FormatText(R"({{"id": 1, "stage_progress": {0}}})", reached)}});
    // Past the last stage the chapter reached still counts.
    EXPECT_EQ(GetCurStageMaxPetCounts(), positions) << reached;
  }
  // Chapter p's first stage is row p * 1000 + 100001.
  EXPECT_EQ(GetPositionUnlockStageProgress(1), 0);
  EXPECT_EQ(GetPositionUnlockStageProgress(2), 2);
  EXPECT_TRUE(IsUnlockPosition(2));
  EXPECT_EQ(GetPositionUnlockStageProgress(3), -1);
  EXPECT_FALSE(IsUnlockPosition(3));
}

TEST_F(EliteRules, ASelectionTakesEachPetOnceAndNoMoreThanItsRoom) {
  EXPECT_FALSE(SelectPet(1));  // No panel is open.
  currCollectionStageId = kSite;
  EXPECT_TRUE(SelectPet(1));
  EXPECT_TRUE(SelectPet(1));
  EXPECT_EQ(SelectCollectPets, std::vector{1});
  EXPECT_TRUE(SelectPet(2));
  EXPECT_TRUE(SelectPet(3));
  EXPECT_FALSE(SelectPet(4));
  EXPECT_FALSE(SelectPet(1));  // Full, also for one already chosen.
  EXPECT_TRUE(SelectionFull());
  EXPECT_TRUE(UndoPet(2));
  EXPECT_FALSE(UndoPet(2));
  EXPECT_EQ(SelectCollectPets, (std::vector{1, 3}));
  EXPECT_FALSE(SelectionFull());
}

}  // namespace
}  // namespace tavu
