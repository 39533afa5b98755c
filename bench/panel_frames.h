#pragma once

#include <benchmark/benchmark.h>

#include <functional>

namespace tavu::bench {

/// CPU seconds of the calling thread.
double ThreadSeconds();

/// A panel's frames as a player meets them: its lists build a frame's share of their items by the real clock, and
/// each frame's CPU time is told apart into the lists' shares and the rest of the frame's work. A round is what the
/// benchmark times (an open, a redraw); its slowest frame is the iteration's time, so the benchmark wants
/// `UseManualTime`. Counters: `slowest_frame_ms` over every round, `outside_slice_ms` the most that any frame spent
/// outside the lists' shares, `frames` and `all_frames_ms` a round's frames and their sum, `cell_us` that sum over
/// the cells of a round, and `cells`.
class PanelFrames {
 public:
  PanelFrames(benchmark::State& state, std::function<void()> step);
  ~PanelFrames();
  PanelFrames(const PanelFrames&) = delete;
  PanelFrames& operator=(const PanelFrames&) = delete;

  /// Work that a frame does before its step, such as a tap or a reply that has come in: the next frame's.
  void Before(const std::function<void()>& work);
  void Frame();
  void Frames(int count);
  /// Frames until no list builds items any more, and at least `least`.
  void UntilBuilt(int least = 1);
  void EndRound();
  /// `cells` are those that a round builds or redraws.
  void Report(double cells);

 private:
  benchmark::State& state_;
  std::function<void()> step_;
  bool wasSlicing_;
  double pending_ = 0;
  double roundSlowest_ = 0, roundSum_ = 0;
  int roundFrames_ = 0;
  double slowest_ = 0, outside_ = 0, sum_ = 0;
  long frames_ = 0, rounds_ = 0;
};

}  // namespace tavu::bench
