/*
 * Plays fades on the FadeManager template and checks opacity and the order of the end events,
 * traced as 'O' for covered and 'I' for uncovered.
 */
#include "shell/fade_manager.h"

#include <gmock/gmock.h>

#include "engine/gui/image.h"
#include "engine/scene/prefab.h"
#include "shell/shell.h"
#include "tests/support/engine/frames.h"

namespace tavu {
namespace {

class Fades : public testing::Test {
 protected:
  // The template must be instantiated before the instance is asked for; the member initialiser
  // calls this ahead of the constructor body.
  static FadeManager& Load() {
    RegisterShell();
    Instantiate(LoadTemplate("FadeManager"));
    return FadeManager::Instance();
  }
  Fades() {
    fades.OnGameFadeOut.Add([this] { trace += 'O'; });
    fades.OnGameFadeIn.Add([this] { trace += 'I'; });
  }
  float Opacity() const { return fades.FaderGame->fadeImage->GetColor().a; }

  FadeManager& fades = Load();
  std::string trace;
};

TEST_F(Fades, CoversThenUncoversAndHides) {
  fades.FadeIn(1);
  // Replaces the fade just begun, which therefore never adds an 'I' of its own.
  fades.FadeOutThenIn(1);
  StepSeconds(0.5f);
  EXPECT_NEAR(Opacity(), 0.5f, 0.05f);
  StepSeconds(0.6f);
  EXPECT_EQ(trace, "O");
  StepSeconds(1);
  EXPECT_EQ(trace, "OI");
  EXPECT_FALSE(fades.FaderGame->Object().ActiveSelf());
}

TEST_F(Fades, AnInstantCoverStillUncoversAndAListenerCanCoverAgain) {
  fades.OnGameFadeIn.Add([this] { fades.FadeOut(0.1f); });
  fades.FadeOutThenIn(0);
  StepSeconds(0.5f);
  EXPECT_EQ(trace, "OIO");
  EXPECT_EQ(Opacity(), 1);
}

}  // namespace
}  // namespace tavu
