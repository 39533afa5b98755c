#include <gtest/gtest.h>

#include <string>

#include "game/player/items/item.h"
#include "game/rules/pet/income.h"
#include "tests/support/data/stores.h"

namespace tavu {
namespace {

using namespace UIFeaturePet;

void Places() {
  AddTableRows("ui_panel_jump_config", R"([{"id": 5, "name": "Stages& from %num% on", "icon": "Plain,Later"},
      {"id": 6, "name": "Tower floor %num%", "icon": "Tower,Spire"}, {"id": 7, "name": "&Amp & more", "icon": ""},
      {"id": 8, "name": "Raids &each& day", "icon": "Raid"}, {"id": 9, "name": "Kings %num%, %num%", "icon": "One"}])");
}

TEST(ItemSources, TheTextFillsTheValueAndKeepsWhatFollowsAnAmpersandOnlyForAValue) {
  Places();
  struct Case {
    int source, value;
    std::string text;
  };
  for (const Case& c : {Case{5, 0, "Stages"}, Case{5, 12, "Stages from 12 on"}, Case{5, -3, "Stages from -3 on"},
                        Case{6, 0, "Tower floor 0"}, Case{6, 4, "Tower floor 4"},
                        // An ampersand that starts the text is no mark: the text stays as it is, value or not.
                        Case{7, 0, "&Amp & more"}, Case{7, 2, "&Amp & more"},
                        // Every mark goes with a value; without one the text ends at the first.
                        Case{8, 1, "Raids each day"}, Case{8, 0, "Raids "}, Case{9, 3, "Kings 3, 3"}, Case{4, 1, ""}}) {
    SCOPED_TRACE(testing::Message() << c.source << ", " << c.value);
    EXPECT_EQ(GetInComeString({c.source, c.value}), c.text);
  }
}

TEST(ItemSources, AStagesIconIsTheSecondOfItsTwoPastStage160AndOnlyAStagesIsSplit) {
  Places();
  struct Case {
    int source, value;
    std::string icon;
  };
  for (const Case& c : {Case{5, 0, "Plain"}, Case{5, 160, "Plain"}, Case{5, 161, "Later"}, Case{6, 161, "Tower,Spire"},
                        Case{6, 0, "Tower,Spire"}, Case{8, 500, "Raid"}, Case{4, 0, ""}}) {
    SCOPED_TRACE(testing::Message() << c.source << ", " << c.value);
    EXPECT_EQ(GetInComeIcon({c.source, c.value}), c.icon);
  }
  // A stage row with one icon has nothing for a later stage, and an empty one nothing at all.
  AddTableRows("ui_panel_jump_config", R"([{"id": 5, "name": "Stages", "icon": "Plain"}])");
  EXPECT_EQ(GetInComeIcon({5, 160}), "Plain");
  EXPECT_EQ(GetInComeIcon({5, 161}), "");
  AddTableRows("ui_panel_jump_config", R"([{"id": 5, "name": "Stages", "icon": ""}])");
  EXPECT_EQ(GetInComeIcon({5, 1}), "");
}

}  // namespace
}  // namespace tavu
