#include "tools/meters/fps_display.h"

#include "engine/core/reflect.h"
#include "engine/core/time.h"

namespace tavu {

TAVU_REFLECT(FPSDisplay, Component);

void FPSDisplay::Step(float seconds) {
  deltaTime += (seconds - deltaTime) * kSmoothing;
  // Frames that took no time give no rate, rather than an infinite one for the statistics report.
  if (deltaTime > 0) fps = 1.0f / deltaTime;
  msec = deltaTime * 1000.0f;
}

void FPSDisplay::Update() { Step(Time::RealDelta()); }

}  // namespace tavu
