#include <gtest/gtest.h>

#include <algorithm>

#include "data/temp_data.h"
#include "engine/core/math.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_updater.h"

namespace tavu {
namespace {

enum CardSlot { Con_Suit = 8, Tabs_Menu = 9 };
constexpr int kSuitTab = 1;
constexpr float kScreenWidth = 720, kEdgeRoom = 4;

// The suits' seven slots span their strip as the equipment's do, rather than crowding to its left.
TEST(HeroPage, TheSuitSlotsSpanTheirStrip) {
  StartUi();
  EnteredPlayer game;
  game.Arrange([](server::Player me) { me.SetLevel(60); });
  OpenPanel(UIPanelType::CharaMain);
  StepFrames(2);
  UIHolder& card = *UIHub::GetHolders(UIPanelType::ItemCharaInfoInCharaMain).front();
  UIUpdater(card.insID).onUpdateGroupIdx(Tabs_Menu, kSuitTab);
  StepFrames(2);
  ASSERT_TRUE(card.GetObj(Con_Suit)->ActiveInHierarchy());
  // The suits' column, as wide as the card.
  const Rect strip = OnScreen(*card.GetObj(Con_Suit));
  float left = strip.max.x, right = strip.min.x;
  int shown = 0;
  for (const auto& slot : UIHub::GetHolders(UIPanelType::ItemSuitSlot)) {
    if (!slot->Object().ActiveInHierarchy()) continue;
    ++shown;
    left = std::min(left, OnScreen(slot->Object()).min.x);
    right = std::max(right, OnScreen(slot->Object()).max.x);
  }
  ASSERT_EQ(shown, 7);
  EXPECT_LT(left - strip.min.x, 10);
  EXPECT_LT(strip.max.x - right, 10);
}

// The wide dialogs of the hero, and the hunt's team chooser, keep their close and help buttons off the screen's edges,
// each within its window's rim.
TEST(HeroPage, TheWideDialogsKeepTheirButtonsOffTheEdges) {
  StartUi();
  EnteredPlayer game;
  game.Arrange([](server::Player me) { me.SetLevel(60); });
  TD::val.Set("PetAdventureId_InPetMain", 1);
  for (const UIPanelType type : {UIPanelType::CharaProfUp, UIPanelType::CharaReborn, UIPanelType::JuNeng,
                                 UIPanelType::UpPower, UIPanelType::SelectMissionPet}) {
    UIHolder& dialog = OpenPanel(type);
    StepFrames(2);
    int found = 0;
    for (const char* name : {"Btn_Close", "Btn_Help"}) {
      const Handle<SceneObject> button = dialog.Object().FindInTree(name);
      if (!button) continue;
      ++found;
      const Rect shown = OnScreen(*button);
      EXPECT_GE(shown.min.x, kEdgeRoom) << static_cast<int>(type) << " " << name;
      EXPECT_LE(shown.max.x, kScreenWidth - kEdgeRoom) << static_cast<int>(type) << " " << name;
      const Rect window = OnScreen(*button->Parent());
      EXPECT_TRUE(shown.min.x >= window.min.x && shown.max.x <= window.max.x && shown.min.y >= window.min.y &&
                  shown.max.y <= window.max.y)
          << static_cast<int>(type) << " " << name;
    }
    EXPECT_GT(found, 0) << static_cast<int>(type);
    UIHub::CloseUI(dialog.insID);
    StepFrames(2);
  }
}

}  // namespace
}  // namespace tavu
