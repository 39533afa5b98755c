#pragma once

#include <string_view>

namespace tavu {

/// The client's version, sizes and speed. Higher layers add the parts of this namespace that need the stores or the
/// game modes.
namespace GameManager {

inline constexpr std::string_view ClientVersion = "9007";
int ClientVersionInt();

/// The render size.
int ScreenWidth();
int ScreenHeight();
/// The device's own size, which web views are placed in.
int ScreenWidthUsedByWeb();
int ScreenHeightUsedByWeb();
/// Renders at that width in the device's aspect and broadcasts "game_force_screen_size", unless the device is narrower.
void SetResolution(int width);

/// The debug speed while that is not 1, else the speed last set here.
float GameSpeed();
/// A new value is announced as "game_speed_changed" and becomes the time scale, unless an effect holds it
/// (`TimeScaleOverride`), in which case it applies when the effect ends.
void SetGameSpeed(float speed);

/// Whether changes of the player's power are reported to the server; off while a rebirth is under way.
inline bool IsSyncPower = true;

}  // namespace GameManager

namespace SlowTime {

/// Holds that time scale for `duration` real seconds (a `TimeScaleOverride`), then lets the game speed rule again.
void PlaySlowTime(float duration, float scale);

}  // namespace SlowTime
}  // namespace tavu
