#pragma once

#include "engine/core/math.h"

/// The game's screen. On the desktop it is a 720 x 1280 phone screen that the window scales to fit.
namespace tavu::screen {

/// The render resolution: what cameras, canvases and touches measure in.
int Width();
int Height();
Vec2 Size();
void SetResolution(int width, int height);

/// The display's own size, whatever the render resolution.
int DeviceWidth();
int DeviceHeight();
/// Stands in another display; the render resolution follows it.
void SetDeviceSize(int width, int height);

}  // namespace tavu::screen
