#include <gtest/gtest.h>

#include <string>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/server/live_server.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_hub.h"
#include "ui/modules/hud/notice_board.h"
#include "ui/modules/hud/notice_places.h"

namespace tavu {
namespace {

constexpr float kPhoneWidth = 720, kEdgeRoom = 4;

// The page of a player whose level has opened the arena, with its cards asked for and shown.
UIHolder& OpenTheArena(EnteredPlayer& game) {
  game.Arrange([](server::Player me) { me.SetLevel(30); });
  UIHolder& page = OpenPanel(UIPanelType::RankingArenaMain);
  EXPECT_EQ(AwaitReplies(), 0);
  StepFrames(2);
  return page;
}

// The ranking arena's windows are no wider than the worship window, so that their close buttons, which stand out
// past the top-right corner, keep off a phone's edges.
TEST(RankingArenaDialogs, KeepTheirCloseButtonsOffAPhonesEdges) {
  StartUi();
  EnteredPlayer game;
  game.Arrange([](server::Player me) { me.SetLevel(60); });
  for (const UIPanelType type :
       {UIPanelType::RankingArenaHero, UIPanelType::RankingArenaRank, UIPanelType::RankingArenaShop}) {
    SCOPED_TRACE(EnumName(type));
    UIHolder& dialog = OpenPanel(type);
    StepFrames(2);
    const Handle<SceneObject> close = dialog.Object().FindInTree("Btn_Close");
    ASSERT_TRUE(close);
    const Rect shown = OnScreen(*close);
    EXPECT_GE(shown.min.x, kEdgeRoom);
    EXPECT_LE(shown.max.x, kPhoneWidth - kEdgeRoom);
    UIHub::CloseUI(dialog.insID);
    StepFrames(2);
  }
}

// After a level that opens several systems, the two lines that name them find a band of the page clear of its words
// and pictures on a phone's canvas: they hide no rank, medal, name or caption.
TEST(RankingArenaMain, TheUnlockLinesFindABandClearOfThePagesWordsOnAPhone) {
  StartUi();
  EnteredPlayer game;
  UIHolder& page = OpenTheArena(game);
  ASSERT_EQ(TextOf(page, 13), "Rook");
  const auto board = UIHudText_CacheTwo::Instance();
  board->SetEnable(true);
  board->Show("Unlocked: Ranking Arena!");
  board->Show("Unlocked: Guilds!");
  StepFrames(3);
  for (const auto& line : board->GetComponentsInChildren<HudNotifyer>(Inactive::Include)) {
    SCOPED_TRACE(line->msg());
    ASSERT_TRUE(line->Object().ActiveInHierarchy());
    const Rect shown = NoticePlaces::OnScreen(line->Object());
    for (const NoticePlaces::Writing& thing : NoticePlaces::Read().writing) {
      using enum NoticePlaces::Writing::Kind;
      if (thing.kind != Fixed && thing.kind != Picture) continue;
      EXPECT_TRUE(shown.Intersection(thing.ink).IsEmpty())
          << "over " << thing.ink.min.x << " " << thing.ink.min.y << " " << thing.ink.max.x << " " << thing.ink.max.y;
    }
  }
  board->ClearAll();
  UIHub::CloseUI(page.insID);
  StepFrames(2);
}

// Each challenger's Look and Challenge buttons are tall enough for a finger on a phone's canvas.
TEST(RankingArenaMain, TheChallengersButtonsAreAFingersHeightOnAPhone) {
  constexpr float kFingerHeight = 60;
  StartUi();
  EnteredPlayer game;
  UIHolder& page = OpenTheArena(game);
  for (int card = 1; card <= 5; ++card) {
    for (const char* kind : {"Btn_LookInfo", "Btn_Challenge"}) {
      const std::string name = kind + std::to_string(card);
      SCOPED_TRACE(name);
      const Handle<SceneObject> button = page.Object().FindInTree(name);
      ASSERT_TRUE(button);
      ASSERT_TRUE(button->ActiveInHierarchy());
      EXPECT_GE(OnScreen(*button).Height(), kFingerHeight);
    }
  }
  UIHub::CloseUI(page.insID);
  StepFrames(2);
}

}  // namespace
}  // namespace tavu
