#pragma once

#include <string_view>

#include "engine/core/math.h"

/// Developer switches, set by the console and the test panels. The defaults give normal play.
namespace tavu::GameDebug {

inline bool IsSpawnEnenmy = true;
inline bool IsAutoAttack = true;
/// While false, the local player's skills pass their conditions untested.
inline bool CheckSkillCondition = true;
/// Takes the random spread out of damage.
inline bool DisableRandomDamage = false;
inline bool DisableNormalAttack = false;
/// Leaves out the buff that evens out a difference in power.
inline bool DisablePowerAdjust = false;
/// If above 0, combos start at this entry of their start list, counted from 1.
inline int ComboLimit = 0;
/// The developer access level: 0 is off, and 1 also records conversations in the game log.
inline int CheatOpen = 0;
/// Records a battle log for every battle.
inline bool DebugLog = false;
inline bool DebugBossPower = false;

inline bool ShowJobStats = false;
inline bool ShowBuff = false;
inline bool ShowCharaInfo = false;
inline bool ShowCD = false;
inline bool ShowPlatformLog = false;

/// Every switch above back to its default, the sample hooks below cleared and the game speed 1.
void ResetSwitches();

/// Any value but 1 overrides the game's own speed.
float GameSpeed();
/// Takes effect at once, unless an effect holds the time scale.
void SetGameSpeed(float speed);

/// The size that debug overlays are laid out for.
inline constexpr float virtualWidth = 480;
inline constexpr float virtualHeight = 800;
/// From that size to the render size.
Vec2 OverlayScale();

/// Errors are printed even while the log is off.
void SwitchDebugLog(bool on);

/// Whatever times the samples below, a profiler or a test; none by default.
struct SampleHooks {
  void (*begin)(std::string_view name) = nullptr;
  void (*end)() = nullptr;
};
inline SampleHooks Sampler;

/// Marks around a piece of work for a profiler. With nothing listening they cost a test, so hot code may use them.
inline void BeginSample(std::string_view name) {
  if (Sampler.begin) Sampler.begin(name);
}
/// Ends the latest sample begun.
inline void EndSample() {
  if (Sampler.end) Sampler.end();
}

}  // namespace tavu::GameDebug
