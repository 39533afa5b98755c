/*
 * Loads the start-up scene asynchronously while a boot bar follows its progress, then hides the
 * background after a short wait. Beside it are two small timed components: one broadcasts that a
 * movie has finished, the other keeps its object inactive for a set delay.
 */
#include "app/launcher.h"

#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "engine/gui/slider.h"
#include "engine/gui/text.h"
#include "shell/job.h"
#include "shell/level_loader.h"
#include "shell/notify_mgr.h"
#include "shell/while_alive.h"
#include "ui/events.h"

namespace tavu {
namespace {

constexpr const char* kStartUpScene = "GameLauncher";
/// Of the boot bar, for the loading of that scene.
constexpr float kShare = 0.3f;
constexpr float kPercent = 30;
constexpr float kLingerSeconds = 0.5f;
constexpr float kMovieSeconds = 1;

Routine MovieJob() {
  co_await WaitSeconds(kMovieSeconds);
  NotifyMgr::Broadcast(Events::GameMoviePlayFinished);
}

}  // namespace

TAVU_REFLECT(GameLauncher, Component, bg, slider, text);
TAVU_REFLECT(MoviePlayer, Component, videoName);
TAVU_REFLECT(Delay, Component, delayTime);

void GameLauncher::OnStarted() {
  LevelLoader::Instance().LoadLevelAsync(
      kStartUpScene, WhileAlive(this, [this](const LevelLoadProgressEventArgs& load) { ShowProgress(load.Progress); }),
      WhileAlive(this, [this](const LevelLoadEventArgs&) { Job::Make(HideJob()); }));
}

// Half of the load puts the slider at 0.15 and the text at 15%; a full load stops at 0.3 and 30%,
// so the two constants must change together.
void GameLauncher::ShowProgress(float progress) {
  if (slider) slider->SetValue(progress * kShare);
  if (text) text->SetText(ToText(TruncateToInt(progress * kPercent)) + "%");
}

Routine GameLauncher::HideJob() {
  co_await WaitSeconds(kLingerSeconds);
  if (bg) bg->SetActive(false);
}

void MoviePlayer::Play() { Job::Make(MovieJob()); }

void Delay::OnStarted() {
  Object().SetActive(false);
  // The call has to arrive while the object is inactive, since it is what activates it again.
  CallLater(delayTime, [this] { Object().SetActive(true); });
}

}  // namespace tavu
