/*
 * Paces the world by a steady clock. Each turn polls the window, reports a change of focus, steps
 * the world by the seconds since the last turn and presents. Drawing isn't called here but hooked
 * to the world's draw phase.
 */
#include "engine/render/window_loop.h"

#include <chrono>
#include <memory>
#include <thread>

#include "engine/core/time.h"
#include "engine/platform/platform.h"
#include "engine/platform/window.h"
#include "engine/render/frame_renderer.h"
#include "engine/scene/world.h"

namespace tavu {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<float>;

/// For when neither the game nor the display sets a pace, as in a minimised window.
constexpr int kHighestFrameRate = 144;

Clock::duration FrameInterval() {
  const int rate = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : kHighestFrameRate;
  return Clock::duration(std::chrono::seconds(1)) / rate;
}

}  // namespace

void RunWindowLoop(Window& window) {
  const auto renderer = std::make_shared<FrameRenderer>(window);
  World::AddHook(FramePhase::Draw, [weak = std::weak_ptr(renderer)] {
    if (const auto alive = weak.lock()) alive->Draw();
  });

  bool focused = true;
  for (Clock::time_point previous = Clock::now(); !platform::QuitRequested();) {
    window.PollEvents();
    if (std::exchange(focused, window.HasFocus()) != window.HasFocus()) World::NotifyFocusChanged(focused);

    const Clock::time_point now = Clock::now();
    World::Step(Seconds(now - std::exchange(previous, now)).count());
    renderer->Present();
    // The deadline counts from the turn's start: at 144 a second a turn is about 6.9 ms, so 3 ms
    // of work leaves some 3.9 to sleep.
    std::this_thread::sleep_until(now + FrameInterval());
  }
}

}  // namespace tavu
