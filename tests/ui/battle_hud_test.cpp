#include <gmock/gmock.h>

#include "engine/core/time.h"
#include "engine/gui/image.h"
#include "engine/gui/text.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/character/player.h"
#include "game/character/stats/character_stats.h"
#include "tests/support/game/campaign.h"
#include "tests/support/game/characters.h"
#include "tests/support/ui/running_ui.h"
#include "ui/features/battle/hud/health_bars.h"

namespace tavu {
namespace {

/// The hero's bar, with the fight held so that only the test changes its health.
class HealthBarTest : public CampaignTest {
 protected:
  void SetUp() override {
    StartUi();
    Play();
    Time::SetScale(0);
    Hero().UpdateHealthBar();
    bar_ = Hero().OwnerActor->GetComponentInChildren<UIHealthBarMulti>(Inactive::Include);
    ASSERT_TRUE(bar_);
  }

  static void SetHealth(float share) {
    const Ref<ActorVital> health = Hero().Stats().GetVital(ActorStatType::Health);
    health->SetCurrentValue(health->StatValue() * share);
  }

  Handle<UIHealthBarMulti> bar_;
};

TEST_F(HealthBarTest, SectionsCountDownAndTheLastIsPlain) {
  bar_->SetBarCount(4);
  SetHealth(0.6f);
  StepSeconds(2);
  EXPECT_EQ(bar_->BarCountText->PlainText(), "x3");
  EXPECT_NEAR(bar_->ForwardImg->FillAmount(), 0.4f, 0.05f);
  EXPECT_TRUE(bar_->BackImg->Object().ActiveSelf());

  SetHealth(0.125f);
  StepSeconds(2);
  EXPECT_NEAR(bar_->ForwardImg->FillAmount(), 0.5f, 0.05f);
  EXPECT_FALSE(bar_->BarCountText->Object().ActiveSelf());
  EXPECT_FALSE(bar_->BackImg->Object().ActiveSelf());
}

TEST_F(HealthBarTest, AReleasedBarNoLongerFollowsItsCharacter) {
  SetHealth(0.5f);
  ASSERT_NEAR(bar_->DestPercent, 0.5f, 0.01f);
  Hero().OwnerActor->DetachHealthBar(true);
  SetHealth(0.1f);
  EXPECT_NEAR(bar_->DestPercent, 0.5f, 0.01f);
}

}  // namespace
}  // namespace tavu
