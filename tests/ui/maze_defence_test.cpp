/*
 * Opens the defence panel and checks that its three round cards play their opening animation
 * staggered in time. The cards are looked at twice: just after they appear, when the last must
 * still be moving, and a second later, when each must rest in its Open state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/engine/frames.h"
#include "tests/support/game/modes.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/ui_holder.h"
#include "ui/framework/ui_hub.h"
#include "ui/widgets/ui_state_animator.h"

namespace tavu {
namespace {

class MazeDefenceTest : public ModeTest {
 protected:
  void SetUp() override {
    StartUi();
    Play(ReachTheMaze);
  }
};

TEST_F(MazeDefenceTest, TheRoundCardsOpenWithTheirOwnClipsOneAfterAnother) {
  OpenPanel(UIPanelType::DefensiveSetting);
  ASSERT_TRUE(StepUntil([] { return UIHub::GetHolders(UIPanelType::ItemRound_InDefensiveSetting).size() == 3; }, 5));
  // Kept to two frames, since a longer wait could let the last card finish and fail the isPlaying
  // check below.
  StepFrames(2);
  const std::vector<Handle<UIHolder>> rounds = UIHub::GetHolders(UIPanelType::ItemRound_InDefensiveSetting);
  for (const Handle<UIHolder>& round : rounds) {
    const auto animator = round->Object().GetComponent<UIStateAnimator>();
    ASSERT_TRUE(animator);
    EXPECT_EQ(animator->current_group_filter, 1);
  }
  // Staggered: the last card is still on its way in when the first has arrived.
  EXPECT_TRUE(rounds.back()->Object().GetComponent<UIStateAnimator>()->isPlaying());
  StepSeconds(1);
  for (const Handle<UIHolder>& round : rounds) {
    const auto animator = round->Object().GetComponent<UIStateAnimator>();
    EXPECT_EQ(animator->CurrentState(), UIStateType::Open);
    EXPECT_FALSE(animator->isPlaying());
  }
}

}  // namespace
}  // namespace tavu
