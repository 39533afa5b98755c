#include <fmt/format.h>
#include <gtest/gtest.h>

#include "data/prototype_storage.h"
#include "game/rules/equipment/wings.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/events.h"
#include "ui/framework/panel.h"
#include "ui/widgets/ui_button.h"

namespace tavu {
namespace {

// Rows that the panels must survive: type 8 is a row 0 alone (no looks, no stat); type 7's row 0 has a look of its own,
// step 1 and 2 carry no stat, step 2 costs none of its item and step 3 costs nothing at all.
constexpr const char* kOddWings = R"json([
  {"id": 7000, "type": 7, "name": "Odd Wings", "editor_model_id": 501, "cost": "(331001,1)"},
  {"id": 7001, "type": 7, "inner_level": 1, "level": 1, "editor_model_id": 502, "cost": "(331001,1)"},
  {"id": 7002, "type": 7, "inner_level": 2, "level": 2, "editor_model_id": 502, "cost": "(331001,0)"},
  {"id": 7003, "type": 7, "inner_level": 3, "level": 3, "editor_model_id": 502},
  {"id": 8000, "type": 8, "name": "Bare Wings"}
])json";

void Own(int innerLevel) {
  BindReply({{"wing_info",
              fmt::format(R"([{{"character_id": 1, "wing_type": 7, "inner_level": {}, "slot": 8}}])", innerLevel)}});
}

bool Shown(const UIHolder& view, int slot) { return view.GetObj(slot)->ActiveInHierarchy(); }

bool Enabled(const UIHolder& view, int slot) { return view.GetObj(slot)->GetComponent<UIButton>()->IsEnable(); }

TEST(WingsPanels, RowsWithoutLooksStatsOrCostsShowNothingForThemAndLeaveTheStepButtonDisabled) {
  InstallLocalPlayer();
  PrototypeStorage::Instance().dict_wing_config.Clear();
  AddTableRows("wing_config", kOddWings);
  StartUi();

  // Not owned, at a row 0 whose look is none of the steps': no model, no look buttons, no stat.
  UIFeatureChara_Equip::currSelectWingsType = 8;
  UIHolder& show = OpenPanel(UIPanelType::WingsShow);
  UINotifyMgr::Broadcast(Events::UiSelectWingsType, 8);
  StepFrames();
  EXPECT_EQ(TextOf(show, 4), "Bare Wings ");
  EXPECT_EQ(TextOf(show, 5), "") << "no lone plus sign";
  EXPECT_EQ(TextOf(show, 2), "");
  EXPECT_FALSE(Shown(show, 32));
  EXPECT_FALSE(Shown(show, 33));
  EXPECT_TRUE(Shown(show, 27));
  UINotifyMgr::Broadcast(Events::UiSelectWingsType, 7);
  StepFrames();
  EXPECT_EQ(TextOf(show, 2), "") << "row 0's own look is no look of the list";
  EXPECT_FALSE(Shown(show, 33));

  // Step 1 to 2: a level step without stats, whose cost pair is of amount 0.
  Own(1);
  UINotifyMgr::Broadcast(Events::UiSelectWingsType, 7);
  StepFrames();
  EXPECT_EQ(TextOf(show, 20), "0/0");
  UIHolder& levelUp = OpenPanel(UIPanelType::WingsLevelUp);
  EXPECT_TRUE(Shown(levelUp, 6)) << "a level step";
  EXPECT_EQ(TextOf(levelUp, 7), "");
  UIHub::CloseUI(levelUp.insID);
  StepFrames();

  // Step 2 to 3 costs nothing: nothing to show for it, and the button stays disabled.
  Own(2);
  StepFrames();
  UIHolder& free = OpenPanel(UIPanelType::WingsLevelUp);
  EXPECT_FALSE(Enabled(free, 12));
  EXPECT_EQ(TextOf(free, 16), "");
  Click(free, 2);
  StepFrames();
  EXPECT_TRUE(UIHub::GetHolders(UIPanelType::CheckCostDialog).empty()) << "no cost to confirm";
}

}  // namespace
}  // namespace tavu
