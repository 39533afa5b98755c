#include "shell/game_debug.h"

#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "shell/time_scale.h"

namespace tavu::GameDebug {
namespace {

float debugSpeed = 1;

}  // namespace

float GameSpeed() { return debugSpeed; }

void SetGameSpeed(float speed) {
  debugSpeed = speed;
  TimeScale::Apply();
}

Vec2 OverlayScale() { return screen::Size() / Vec2(virtualWidth, virtualHeight); }

void SwitchDebugLog(bool on) { SetConsoleLogThreshold(on ? LogSeverity::Info : LogSeverity::Error); }

}  // namespace tavu::GameDebug
