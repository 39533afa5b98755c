#include <gtest/gtest.h>

#include "game/rules/character/up_power.h"
#include "tests/support/data/stores.h"

namespace tavu {
namespace {

using namespace UIFeatureUpPower;

TEST(UpPowerRules, AScoreIsGradedByItsShareOfTheStandard) {
  LoadContentTables();
  const struct {
    float current;
    const char* icon;
    float value;
    const char* bar;
  } cases[] = {{45, "Icon_SC", 0, "UI_Progress_006_O"},      {50, "Icon_SB", 0.5f, "UI_Progress_006_Y"},
               {95, "Icon_SA", 0.9f, "UI_Progress_006_G"},   {100, "Icon_SS", 1, "UI_Progress_006_G"},
               {150, "Icon_SS2", 1.2f, "UI_Progress_006_G"}, {200, "Icon_SS3", 2, "UI_Progress_006_G"}};
  for (const auto& test : cases) {
    EXPECT_EQ(GetScoreLevelIcon(100, test.current), test.icon) << test.current;
    EXPECT_EQ(GetScoreLevelFloat(100, test.current), test.value) << test.current;
    EXPECT_EQ(GetProInImg(100, test.current), test.bar) << test.current;
  }
  // A share of exactly 0.9f lies below 0.9: a B to read, though it counts 0.9.
  EXPECT_EQ(GetScoreLevelIcon(1, 0.9f), "Icon_SB");
  EXPECT_EQ(GetScoreLevelFloat(1, 0.9f), 0.9f);
  // An area without a standard rates at the top, scored or not.
  EXPECT_EQ(GetScoreLevelIcon(0, 10), "Icon_SS3");
  EXPECT_EQ(GetScoreLevelFloat(0, 0), 2);
  // The overall grade is that of the mean value of four areas: 1.2, 1, 1, 1.
  EXPECT_EQ(GetScoreLevelIcon(4, 4.2f), "Icon_SS");
  EXPECT_EQ(GetScoreLevelTxt(100, 100), "Grade\u00A0S") << "the message keeps its space from breaking";
}

}  // namespace
}  // namespace tavu
