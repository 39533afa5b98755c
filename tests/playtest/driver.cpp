/*
 * Plays a client by putting input in and then stepping the world, so the game has run at least one
 * frame on a press, move or release before the call returns. Game time passes only in RunFrames,
 * which the waits and gestures all go through. It holds each frame back, in real time, for replies
 * and workers, then steps by a fixed amount and checks the log. One flag, started_, is shared by
 * the three ways to start, and finger 0 by all touches, so a held press shuts out taps and drags
 * until Release.
 */
#include "tests/playtest/driver.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/core/dispatcher.h"
#include "engine/device/http.h"
#include "engine/device/web_socket.h"
#include "engine/scene/world.h"
#include "tests/playtest/error_watch.h"
#include "tests/playtest/press_watch.h"
#include "tests/playtest/showcase.h"
#include "tests/support/ui/bare_ui.h"
#include "ui/modules/guide/module_guide.h"

namespace tavu::playtest {
namespace {

// Rounds to the nearest frame: 1 s gives 30, but 0.01 s gives 0, so callers that need a frame
// raise it to 1.
int FramesIn(float seconds) { return RoundToInt(seconds / Driver::kFrameSeconds); }

}  // namespace

Driver::Driver(AppOptions options, ErrorWatch& errors) : errors_(errors), app_(std::move(options)) {}

// Defined here, where PressWatch is a complete type, as the unique_ptr to it needs.
Driver::~Driver() = default;

void Driver::StartGame() {
  if (std::exchange(started_, true)) return;
  // Copied once, before the game starts, so playsGuides has to be set by then.
  Module_Guide::isEnable = playsGuides;
  app_.StartGame();
}

void Driver::StartScene(std::string_view name) {
  if (std::exchange(started_, true)) throw std::runtime_error("a scene must be started before anything is played");
  RegisterShowcase();
  app_.StartScene(name);
}

void Driver::StartBareUi() {
  if (std::exchange(started_, true))
    throw std::runtime_error("the interface must be started before anything is played");
  BareUi::Start();
}

void Driver::RunFrames(int count) {
  for (int frame = 0; frame < count; ++frame) {
    // The hook may tap, which runs frames in turn; the flag keeps those from calling it again
    // without end.
    if (betweenFrames && !inBetweenFrames_) {
      inBetweenFrames_ = true;
      betweenFrames(*this);
      inBetweenFrames_ = false;
    }
    HttpRequest::WaitForAll(replyPatience, heldBack);
    WebSocket::WaitForAll(replyPatience);
    if (!Dispatcher::WaitForPendingWork(workPatience)) {
      throw std::runtime_error(fmt::format("a worker's result was still owed after {} s of real time",
                                           std::chrono::duration<double>(workPatience).count()));
    }
    World::Step(kFrameSeconds);
    errors_.Check();
  }
}

void Driver::Wait(float seconds) { RunFrames(std::max(FramesIn(seconds), 1)); }

void Driver::WaitUntil(const std::function<bool()>& condition, std::string_view what, float seconds) {
  // The condition is asked before the first frame and again after the last: 1 s allows 30 frames
  // and 31 looks.
  for (int left = FramesIn(seconds); !condition(); --left) {
    if (left <= 0) throw std::runtime_error(fmt::format("waited {} s in vain for {}", seconds, what));
    RunFrames();
  }
}

bool Driver::Tap(Vec2 position, float hold_seconds, const std::function<bool()>& still_reached) {
  RefuseWhileHeld();
  touching_ = true;
  const PressWatch watch(position);
  input::PressTouch(0, position);
  Wait(hold_seconds);
  const bool reached = !still_reached || still_reached();
  // Read while the finger is still down, since the release would end the press anyway.
  pressLost_ = watch.Lost();
  input::ReleaseTouch(0, position);
  RunFrames();
  touching_ = false;
  return reached;
}

void Driver::Press(Vec2 position) {
  if (held_) throw std::runtime_error("a press is held already");
  // Stays set after this returns, until Release has run its frame.
  touching_ = true;
  held_ = position;
  heldWatch_ = std::make_unique<PressWatch>(position);
  input::PressTouch(0, position);
  RunFrames();
}

void Driver::RefuseWhileHeld() const {
  // The one finger would leave the held widget, and the press would neither end nor count.
  if (held_) throw std::runtime_error("a press is held: only its release can touch the screen");
}

void Driver::Release() {
  if (!held_) throw std::runtime_error("no press is held");
  // The watch is destroyed at the end of this statement, before the finger lifts.
  pressLost_ = std::exchange(heldWatch_, nullptr)->Lost();
  input::ReleaseTouch(0, *held_);
  held_.reset();
  RunFrames();
  touching_ = false;
}

void Driver::Drag(Vec2 from, Vec2 to, float seconds) {
  RefuseWhileHeld();
  touching_ = true;
  input::PressTouch(0, from);
  RunFrames();
  // 0.1 s gives 3 moves, to 1/3, 2/3 and the whole way, so the last lands on the end point.
  const int frames = std::max(FramesIn(seconds), 1);
  for (int frame = 1; frame <= frames; ++frame) {
    input::MoveTouch(0, Lerp(from, to, static_cast<float>(frame) / static_cast<float>(frames)));
    RunFrames();
  }
  input::ReleaseTouch(0, to);
  RunFrames();
  touching_ = false;
}

void Driver::TypeKey(Key key) {
  input::PressKey(key);
  RunFrames();
  input::ReleaseKey(key);
  RunFrames();
}

}  // namespace tavu::playtest
