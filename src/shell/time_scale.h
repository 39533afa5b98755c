#pragma once

#include <cstdint>

namespace tavu {

/// A timed effect's hold on the time scale: a win's freeze and slow motion, a lesson that stops the fight. While any
/// override is held, the slowest of them is the time scale, whatever the game speed; once none is, the game speed
/// (`GameManager::GameSpeed`) is. So a speed change made during an effect is kept, and applies when the effect ends.
/// Lifted when it is destroyed. Nothing but this and the game speed sets the engine's time scale.
class TimeScaleOverride {
 public:
  /// Holds nothing until `Set`.
  TimeScaleOverride() = default;
  explicit TimeScaleOverride(float scale) { Set(scale); }
  TimeScaleOverride(TimeScaleOverride&& other) noexcept;
  TimeScaleOverride& operator=(TimeScaleOverride&& other) noexcept;
  TimeScaleOverride(const TimeScaleOverride&) = delete;
  TimeScaleOverride& operator=(const TimeScaleOverride&) = delete;
  ~TimeScaleOverride() { Lift(); }

  /// Holds this scale from the next frame; an override already held changes in place. Negative counts as 0.
  void Set(float scale);
  /// Lets go, if held.
  void Lift();
  bool Held() const { return id_ != 0; }

 private:
  std::uint64_t id_ = 0;
};

namespace TimeScale {

/// Sets the engine's time scale from the overrides held and the game speed; the game speed's setters call it.
void Apply();
/// How many overrides are held.
int OverrideCount();

}  // namespace TimeScale
}  // namespace tavu
