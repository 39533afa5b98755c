/*
 * Splits each frame's thread CPU time into the lists' shares and the rest by reading the lists'
 * running total before and after the step. Frames gather into a round, EndRound folds the round
 * into the totals, and Report averages those over the rounds.
 */
#include "bench/panel_frames.h"

#include <time.h>

#include <algorithm>
#include <utility>

#include "ui/widgets/lists/ui_list.h"

namespace tavu::bench {

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

PanelFrames::PanelFrames(benchmark::State& state, std::function<void()> step)
    : state_(state), step_(std::move(step)), wasSlicing_(std::exchange(UIList::sliceOnSteppedDate, true)) {
  UIList::sliceClock = ThreadSeconds;
}

PanelFrames::~PanelFrames() {
  UIList::sliceOnSteppedDate = wasSlicing_;
  UIList::sliceClock = nullptr;
}

void PanelFrames::Before(const std::function<void()>& work) {
  const double start = ThreadSeconds();
  work();
  pending_ += ThreadSeconds() - start;
}

// With 2 ms pending and a 5 ms step, 3 ms of it in list shares, the frame is 7 ms and 4 ms lie
// outside. List work done in Before counts as outside too, as the total is first read here.
void PanelFrames::Frame() {
  const double sliced = UIList::SlicesSoFar().cpuSeconds;
  const double start = ThreadSeconds();
  step_();
  const double frame = ThreadSeconds() - start + std::exchange(pending_, 0);
  outside_ = std::max(outside_, frame - (UIList::SlicesSoFar().cpuSeconds - sliced));
  roundSlowest_ = std::max(roundSlowest_, frame);
  roundSum_ += frame;
  ++roundFrames_;
}

void PanelFrames::Frames(int count) {
  for (int frame = 0; frame < count; ++frame) Frame();
}

// A frame without shares ends the wait only once `least` frames have run, so with 2 a first frame
// that builds nothing doesn't stop it.
void PanelFrames::UntilBuilt(int least) {
  constexpr int kMostFrames = 600;
  for (int frame = 0; frame < kMostFrames; ++frame) {
    const long shares = UIList::SlicesSoFar().count;
    Frame();
    if (frame + 1 >= least && UIList::SlicesSoFar().count == shares) return;
  }
  state_.SkipWithError("the lists never finished building");
}

// Work still pending gets a frame of its own, or it would be charged to the next round.
void PanelFrames::EndRound() {
  if (pending_ > 0) Frame();
  state_.SetIterationTime(roundSlowest_);
  slowest_ = std::max(slowest_, roundSlowest_);
  sum_ += roundSum_;
  frames_ += roundFrames_;
  ++rounds_;
  roundSlowest_ = roundSum_ = 0;
  roundFrames_ = 0;
}

// A round of 3 ms over 100 cells gives a `cell_us` of 30.
void PanelFrames::Report(double cells) {
  if (rounds_ == 0) return;
  const double round = sum_ / static_cast<double>(rounds_);
  state_.counters["slowest_frame_ms"] = slowest_ * 1e3;
  state_.counters["outside_slice_ms"] = outside_ * 1e3;
  state_.counters["frames"] = static_cast<double>(frames_) / static_cast<double>(rounds_);
  state_.counters["all_frames_ms"] = round * 1e3;
  state_.counters["cells"] = cells;
  if (cells > 0) state_.counters["cell_us"] = round / cells * 1e6;
}

}  // namespace tavu::bench
