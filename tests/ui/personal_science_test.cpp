#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "data/prototype_storage.h"
#include "engine/core/math.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_hub.h"

namespace tavu {
namespace {

// A save may hold a learnt tech whose row the tree has since lost: the panel lists only the techs it has, and none
// as an empty cell.
TEST(PersonalScience, ALearntTechNoLongerInTheTreeShowsNoCell) {
  StartUi();
  EnteredPlayer game;
  constexpr int kGone = 1;
  ASSERT_FALSE(PrototypeStorage::Instance().dict_tech_config.Get(kGone));
  game.Arrange([](server::Player me) { me.FindOrAdd(&tech_info::tech_id, kGone).level = 2; });
  OpenPanel(UIPanelType::PersonalScience);
  StepFrames(10);
  constexpr int kName = 4;
  int cells = 0;
  for (const Handle<UIHolder>& cell : UIHub::GetHolders(UIPanelType::ItemScienceInPersonalScience)) {
    if (!cell->Object().ActiveInHierarchy()) continue;
    ++cells;
    const std::string name = TextOf(*cell, kName);
    EXPECT_TRUE(std::ranges::any_of(PrototypeStorage::Instance().dict_tech_config,
                                    [&](const Ref<tech_config>& tech) { return tech->name == name; }))
        << "a cell reads '" << name << "'";
  }
  EXPECT_GT(cells, 0);
}

// A tech's card holds its name, picture, level and cost bar in its middle, as much room above as below, and so does
// the card of a tech at its top level, which has no bar: no bare band stands at the card's foot.
TEST(PersonalScience, ACardHoldsWhatItShowsInItsMiddle) {
  StartUi();
  EnteredPlayer game;
  std::map<int, int> topLevels;
  for (const Ref<tech_level_config>& row : PrototypeStorage::Instance().dict_tech_level_config) {
    topLevels[row->tech_id] = std::max(topLevels[row->tech_id], row->level);
  }
  ASSERT_GT(topLevels.size(), 1u);
  const int raised = topLevels.begin()->first;
  game.Arrange([&](server::Player me) {
    for (const auto& [tech, top] : topLevels) me.FindOrAdd(&tech_info::tech_id, tech).level = tech == raised ? 1 : top;
  });
  OpenPanel(UIPanelType::PersonalScience);
  StepFrames(10);
  constexpr int kLevel = 3, kName = 4, kBar = 5;
  int barred = 0, bare = 0;
  for (const Handle<UIHolder>& cell : UIHub::GetHolders(UIPanelType::ItemScienceInPersonalScience)) {
    if (!cell->Object().ActiveInHierarchy()) continue;
    const bool hasBar = cell->GetObj(kBar)->ActiveInHierarchy();
    if (hasBar) ++barred;
    if (!hasBar) ++bare;
    const Rect card = OnScreen(cell->Object()), name = OnScreen(*cell->GetObj(kName));
    const Rect foot = OnScreen(*cell->GetObj(hasBar ? kBar : kLevel));
    EXPECT_NEAR(std::abs(card.max.y - name.max.y), std::abs(foot.min.y - card.min.y), 1.0f)
        << TextOf(*cell, kName) << (hasBar ? ", with its bar" : ", at its top level");
  }
  EXPECT_EQ(barred, 1);
  EXPECT_EQ(bare, static_cast<int>(topLevels.size()) - 1);
}

// The research slots, in whatever state, stand their picture, plus or padlock in one column and their words in
// another: a free slot's missing price doesn't move its plus, and a running research's picture and name stand where
// an empty slot's plus and words do.
TEST(ScienceGraduateSchool, SlotsLineTheirPicturesAndWordsUp) {
  StartUi();
  EnteredPlayer game;
  constexpr int kRunning = 1, kName = 3, kAdd = 17, kAddText = 18, kPrice = 19, kLocked = 21, kLockedText = 22;
  struct Look {
    const char* picture;
    int state, words;
  };
  constexpr Look kLooks[] = {{"Picture", kRunning, kName}, {"Plus", kAdd, kAddText}, {"Padlock", kLocked, kLockedText}};
  // Where each shown slot's picture has its middle and its words start, and which looks they wear.
  const auto columns = [&](std::vector<float>& pictures, std::vector<float>& words, std::vector<std::string>& worn) {
    UIHolder& school = OpenPanel(UIPanelType::ScienceGraduateSchool);
    StepFrames(10);
    for (const Handle<UIHolder>& cell : UIHub::GetHolders(UIPanelType::ItemScienceGraduate)) {
      if (!cell->Object().ActiveInHierarchy()) continue;
      for (const Look& look : kLooks) {
        if (!cell->GetObj(look.state)->ActiveInHierarchy()) continue;
        const Handle<SceneObject> picture = cell->Object().FindInTree(look.picture);
        ASSERT_TRUE(picture) << look.picture;
        pictures.push_back(OnScreen(*picture).Center().x);
        words.push_back(OnScreen(*cell->GetObj(look.words)).min.x);
        const bool priced = look.state == kAdd && cell->GetObj(kPrice)->ActiveInHierarchy();
        worn.push_back(std::string(look.picture) + (priced ? " with a price" : ""));
      }
    }
    UIHub::CloseUI(school.insID);
    StepFrames(10);
  };
  std::vector<float> pictures, words;
  std::vector<std::string> worn;
  columns(pictures, words, worn);
  EXPECT_EQ(worn, (std::vector<std::string>{"Plus", "Plus with a price", "Padlock", "Padlock"}));
  constexpr int kGoldForAnHour = 11;
  game.Arrange([](server::Player me) {
    research_info& running = me.FindOrAdd(&research_info::slot, 1);
    running.research_id = kGoldForAnHour;
    running.start_time = "2025-06-04 12:00:00";
    running.end_time = "2025-06-04 13:00:00";
  });
  columns(pictures, words, worn);
  EXPECT_EQ(worn.size(), 8u);
  EXPECT_EQ(worn[4], "Picture");
  for (size_t i = 1; i < pictures.size(); ++i) {
    EXPECT_NEAR(pictures[i], pictures[0], 0.5f) << worn[i] << " of slot " << i % 4 + 1;
    EXPECT_NEAR(words[i], words[0], 0.5f) << "the words by the " << worn[i] << " of slot " << i % 4 + 1;
  }
}

}  // namespace
}  // namespace tavu
