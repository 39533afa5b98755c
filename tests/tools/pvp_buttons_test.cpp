// The test scene's buttons that hand the running mode over to the PVP arena.
#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "game/modes/game_mode_arena.h"
#include "game/modes/game_root.h"
#include "tests/support/engine/expected_error.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/modes.h"
#include "tools/testscenes/pvp_buttons.h"

namespace tavu {
namespace {

// Builds on the shared mode fixture and adds an object carrying the buttons. No mode runs until a
// test calls Play, which lets the first test cover a press with nothing to end.
class PVPButtons : public ModeTest {
 protected:
  static Handle<GameModeArena> Arena() { return GameRoot::GetGameMode(GameModeType::PVPArena).As<GameModeArena>(); }
  void SetUp() override { buttons_ = SceneObject::Create("Buttons")->AddComponent<TestPVPButton>(); }
  Handle<TestPVPButton> buttons_;
};

TEST_F(PVPButtons, WithNoModeRunningNothingIsQueued) {
  buttons_->OnClickTestPVP();
  EXPECT_EQ(GameRoot::NextModeType(), GameModeType::None);
  EXPECT_EQ(GameRoot::CurrentModeType(), GameModeType::None);
}

TEST_F(PVPButtons, EachButtonEndsTheRunningModeForTheArenaOfItsKind) {
  const struct {
    void (TestPVPButton::*press)();
    PVPModeType kind;
  } cases[] = {{&TestPVPButton::OnClickTestPVP, PVPModeType::Solo},
               {&TestPVPButton::OnClickTest2V2, PVPModeType::Team}};
  Play();
  // Covers both rounds of the loop, as the duel without an opponent reports this error on giving
  // up.
  const ExpectedError noOpponent("Get Character Detail failed!!");
  for (const auto& each : cases) {
    // Each round needs the campaign running again, which the wait at the end of the previous round
    // provides.
    ASSERT_EQ(GameRoot::CurrentModeType(), GameModeType::Singleplay);
    ((*buttons_).*each.press)();
    EXPECT_EQ(GameRoot::NextModeType(), GameModeType::PVPArena);
    EXPECT_EQ(Arena()->PVPMode(), each.kind);
    // The campaign is ended by the press itself, while the arena becomes the current mode some
    // frames later.
    EXPECT_FALSE(Mode().GameStart());
    ASSERT_TRUE(StepUntil([] { return GameRoot::CurrentModeType() == GameModeType::PVPArena; }));
    // Pressed again in the arena, it is left alone.
    buttons_->OnClickTest2V2();
    // In the first round the arena is Solo, so a Team press that took effect would show here.
    EXPECT_EQ(Arena()->PVPMode(), each.kind);
    // With no opponent named the duel gives up and the campaign comes back.
    ASSERT_TRUE(AwaitCampaign());
  }
}

TEST_F(PVPButtons, AnotherModeAlreadyQueuedKeepsItsTurn) {
  Play();
  GameRoot::Instance().SetNextGameMode(GameRoot::ModeInSlot(GameModeType::SkyTower));
  // The arena's kind is set to None so that any write by the button would be visible.
  Arena()->SetPVPMode(PVPModeType::None);
  buttons_->OnClickTestPVP();
  EXPECT_EQ(GameRoot::NextModeType(), GameModeType::SkyTower);
  EXPECT_EQ(Arena()->PVPMode(), PVPModeType::None);
  // The running mode isn't ended either: the press leaves the queue, the arena and the campaign as
  // they were.
  EXPECT_TRUE(Mode().GameStart());
}

}  // namespace
}  // namespace tavu
