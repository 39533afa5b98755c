/*
 * Moves a progress value in timed steps towards a limit that the loading code raises, and
 * completes only after SetRealComplete. With isEnable off, limits are reported directly and
 * completion is immediate.
 */
#include "ui/modules/prog_simulator.h"

#include "engine/core/reflect.h"
#include "engine/core/time.h"

namespace tavu {

TAVU_REFLECT(ProgSimulator, Component, intervalAdd, intervalTime, isEnable);

void ProgSimulator::SetStart(std::function<void(float)> onProgress) {
  SetEnd();
  onProgress_ = std::move(onProgress);
  isStart_ = true;
}

void ProgSimulator::SetMax(float maxRate) {
  maxRate_ = maxRate;
  if (!isEnable && onProgress_) onProgress_(maxRate);
}

void ProgSimulator::SetRealComplete() {
  maxRate_ = 1;
  isRealComplete_ = true;
  if (!isEnable) End();
}

void ProgSimulator::SetEnd() {
  isStart_ = isRealComplete_ = false;
  curRate_ = timeGO_ = 0;
}

void ProgSimulator::End() {
  // Resetting first keeps a SetStart made inside the callback from being undone.
  SetEnd();
  // A copy, since the callback may start the next load.
  if (const auto onComplete = onComplete_) onComplete();
}

void ProgSimulator::Update() {
  // The value may pass the limit by a step: with steps of 0.25 and a limit of 0.5, it rests at
  // 0.75.
  if (!isEnable || !isStart_ || curRate_ > maxRate_) return;
  // The frame that takes a step gathers no time.
  if (timeGO_ < intervalTime) {
    timeGO_ += Time::Delta();
    return;
  }
  timeGO_ = 0;
  curRate_ = Clamp01(curRate_ + intervalAdd);
  if (onProgress_) onProgress_(curRate_);
  if (curRate_ >= 1 && isRealComplete_) End();
}

}  // namespace tavu
