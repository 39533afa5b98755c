#include "tools/meters/fps_display.h"

#include "engine/core/reflect.h"
#include "engine/core/time.h"

namespace tavu {

TAVU_REFLECT(FPSDisplay, Component);

void FPSDisplay::Step(float seconds) {
  deltaTime += (seconds - deltaTime) * kSmoothing;
  fps = 1.0f / deltaTime;
  msec = deltaTime * 1000.0f;
}

void FPSDisplay::Update() { Step(Time::RealDelta()); }

}  // namespace tavu
