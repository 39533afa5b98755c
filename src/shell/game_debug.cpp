/*
 * Holds the debug speed and puts the developer switches back to their defaults.
 */
#include "shell/game_debug.h"

#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "shell/time_scale.h"

namespace tavu::GameDebug {
namespace {

float debugSpeed = 1;

}  // namespace

void ResetSwitches() {
  IsSpawnEnenmy = true;
  IsAutoAttack = true;
  CheckSkillCondition = true;
  DisableRandomDamage = false;
  DisableNormalAttack = false;
  DisablePowerAdjust = false;
  ComboLimit = 0;
  CheatOpen = 0;
  DebugLog = false;
  DebugBossPower = false;
  ShowJobStats = false;
  ShowBuff = false;
  ShowCharaInfo = false;
  ShowCD = false;
  ShowPlatformLog = false;
  Sampler = {};
  // Goes through the setter, so that the time scale is applied again too.
  SetGameSpeed(1);
}

float GameSpeed() { return debugSpeed; }

void SetGameSpeed(float speed) {
  debugSpeed = speed;
  TimeScale::Apply();
}

// Each axis scales by itself: a render size of 960 by 2000 gives 2 and 2.5.
Vec2 OverlayScale() { return screen::Size() / Vec2(virtualWidth, virtualHeight); }

void SwitchDebugLog(bool on) { SetConsoleLogThreshold(on ? LogSeverity::Info : LogSeverity::Error); }

}  // namespace tavu::GameDebug
