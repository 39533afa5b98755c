/*
 * Sets the render size and game speed and plays slow motion, telling the rest of the game through
 * broadcasts.
 */
#include "shell/game_manager.h"

#include "engine/core/text.h"
#include "engine/platform/screen.h"
#include "shell/events.h"
#include "shell/game_debug.h"
#include "shell/job.h"
#include "shell/notify_mgr.h"
#include "shell/time_scale.h"

namespace tavu {
namespace {

float gameSpeed = 1;

Routine SlowTimeJob(float duration, float scale) {
  // Let go as the routine ends, or when it is dropped.
  const TimeScaleOverride slow(scale);
  co_await WaitRealSeconds(duration);
}

}  // namespace

int GameManager::ClientVersionInt() { return ParseInt(ClientVersion); }

int GameManager::ScreenWidth() { return screen::Width(); }

int GameManager::ScreenHeight() { return screen::Height(); }

int GameManager::ScreenWidthUsedByWeb() { return screen::DeviceWidth(); }

int GameManager::ScreenHeightUsedByWeb() { return screen::DeviceHeight(); }

void GameManager::SetResolution(int width) {
  if (screen::DeviceWidth() < width) return;
  const float aspect = static_cast<float>(screen::DeviceHeight()) / static_cast<float>(screen::DeviceWidth());
  // Taken from the device's size, so repeated calls don't add up rounding. A 1024 by 1536 device
  // at width 721 gives 1081.5, cut to 1081.
  const int height = TruncateToInt(static_cast<float>(width) * aspect);
  screen::SetResolution(width, height);
  NotifyMgr::Broadcast(Events::GameForceScreenSize, width, height);
}

float GameManager::GameSpeed() { return GameDebug::GameSpeed() != 1 ? GameDebug::GameSpeed() : gameSpeed; }

void GameManager::SetGameSpeed(float speed) {
  // Compared with the stored speed, not with GameSpeed(), so a new value is kept and announced
  // even while the debug speed overrides it.
  if (speed == gameSpeed) return;
  gameSpeed = speed;
  TimeScale::Apply();
  NotifyMgr::Broadcast(Events::GameSpeedChanged);
}

void SlowTime::PlaySlowTime(float duration, float scale) { Job::Make(SlowTimeJob(duration, scale)); }

}  // namespace tavu
