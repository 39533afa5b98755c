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

// A window over the hero's page, whose title stays drawn under the dimmed screen, covers that title's band whole or
// leaves it whole above it: the emblem's ribbon, as it stood, cut the tops of its letters, and the band peeked above
// Advance's. The emblem at its last rank, with no price to show, is shorter.
TEST(HeroPage, TheWindowsOverThePageCoverItsTitleWholeOrLeaveItWhole) {
  constexpr int kTitle = 34;
  EnteredPlayer game;
  game.Arrange([](server::Player me) { me.SetLevel(60); });
  StartUi();
  OpenPanel(UIPanelType::CharaMain);
  const auto check = [](UIPanelType type) {
    SCOPED_TRACE(static_cast<int>(type));
    UIHolder& window = OpenPanel(type);
    StepFrames(2);
    const UIHolder& card = *UIHub::GetHolders(UIPanelType::ItemCharaInfoInCharaMain).front();
    ASSERT_TRUE(card.GetObj(kTitle)->ActiveInHierarchy());
    const Rect band = OnScreen(*card.GetObj(kTitle)->Parent());
    const Handle<SceneObject> ribbon = window.Object().FindInTree("TitleBar");
    ASSERT_TRUE(ribbon);
    const Rect covers[] = {OnScreen(*ribbon), OnScreen(*ribbon->Parent())};
    int covered = 0, points = 0;
    for (float x = 0.05f; x < 1; x += 0.1f) {
      for (float y = 0.05f; y < 1; y += 0.1f) {
        const Vec2 point = band.min + band.Size() * Vec2(x, y);
        ++points;
        covered += std::ranges::any_of(covers, [&](const Rect& cover) { return cover.Contains(point); });
      }
    }
    EXPECT_TRUE(covered == 0 || covered == points) << covered << " of " << points << " points of the title's band";
    UIHub::CloseUI(window.insID);
    StepFrames(3);
  };
  for (const UIPanelType type : {UIPanelType::CharaProps, UIPanelType::CharaSkills, UIPanelType::JuNeng,
                                 UIPanelType::CharaEmblem, UIPanelType::CharaProfUp, UIPanelType::CharaReborn}) {
    check(type);
  }
  game.Arrange([](server::Player me) {
    me.One<profession_info>().emblem_grade = 3;
    me.One<profession_info>().emblem_star = 5;
  });
  check(UIPanelType::CharaEmblem);
}

}  // namespace
}  // namespace tavu
