#pragma once

#include "engine/scene/component.h"

namespace tavu {

/// A smoothed frame time and frame rate, which the client's statistics report sends once a run.
class FPSDisplay : public Component {
  TAVU_REFLECTED(FPSDisplay);

 public:
  static constexpr float kSmoothing = 0.1f;

  /// Shared by every instance, and kept when they go.
  static inline float deltaTime = 0;
  static inline float fps = 0;
  float msec = 0;

  /// One frame of that many seconds.
  void Step(float seconds);

 private:
  void Update() override;
};

}  // namespace tavu
