#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/prototype_storage.h"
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

}  // namespace
}  // namespace tavu
