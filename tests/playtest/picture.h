#pragma once

#include "engine/render/bitmap.h"

namespace tavu::playtest {

/// What the screen shows, at the game's render resolution, which is 720 pixels across on any device and which the
/// display stretches; or, with `full_size`, drawn at the device's own pixels, so that the interface's words read as
/// they would at that size. The game's resolution is back when it returns, so the run goes on as it would have.
Bitmap ScreenPicture(bool full_size);

}  // namespace tavu::playtest
