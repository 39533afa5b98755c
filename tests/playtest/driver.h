#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/app.h"
#include "engine/core/math.h"
#include "engine/platform/input.h"

namespace tavu::playtest {

class ErrorWatch;
class PressWatch;

/// Plays the client on a stepped clock. Whatever runs frames throws as soon as an unannounced error is logged.
class Driver {
 public:
  static constexpr float kFrameSeconds = 1.0f / 30.0f;
  static constexpr float kDefaultTimeout = 30;

  Driver(AppOptions options, ErrorWatch& errors);
  ~Driver();

  App& Client() { return app_; }
  ErrorWatch& Errors() { return errors_; }

  /// Does nothing once the game or a scene is running.
  void StartGame();
  void StartScene(std::string_view name);
  /// The interface alone, with no panel open.
  void StartBareUi();
  bool Started() const { return started_; }

  void RunFrames(int count = 1);
  /// Seconds on the stepped clock, which goes on while the game is paused.
  void Wait(float seconds);
  /// Throws, naming `what` it waited for, when the time is up.
  void WaitUntil(const std::function<bool()>& condition, std::string_view what, float seconds = kDefaultTimeout);

  // Real input, at screen pixels from the bottom left. The game has seen all of it when these return.
  /// False if `still_reached`, asked before the release, says that the press no longer reaches its widget, as when a
  /// notice has opened over it.
  bool Tap(Vec2 position, float hold_seconds = 0, const std::function<bool()>& still_reached = {});
  void Drag(Vec2 from, Vec2 to, float seconds);
  /// A press that stays down over the steps that follow, until `Release`: what a long press shows while held.
  void Press(Vec2 position);
  void Release();
  /// How the button that the last tap or press reached let it go before its release, as a hide does; empty if it
  /// held the press to the end.
  const std::string& PressLost() const { return pressLost_; }
  void TypeKey(Key key);

  /// How long a step waits for animations and replies to show what it looks for before it fails.
  float patience = 3;
  /// How long, in game time, a step waits for the server's replies, loading screens and waiting indicators to end. A
  /// faulty link's lost replies are sent again, and each stalled one takes the requests' whole time-out first.
  float replySeconds = kDefaultTimeout;
  /// How long, in real time, a frame waits for a reply in flight. A server slowed by a loaded machine then costs the
  /// game no time, so no step's patience runs out meanwhile.
  std::chrono::milliseconds replyPatience = std::chrono::seconds(30);
  /// Says, of the number of transfers still under way, whether they are all replies that a faulty link holds back on
  /// purpose: a frame waits no longer for those, which would never come, and as long as ever for the others. Had it
  /// waited a fixed real time for them all, a reply slower than that on a loaded machine would be heard frames later.
  std::function<bool(std::size_t)> heldBack;
  /// How long, in real time, a frame waits for the workers' results, as assets read aside. One still owed then fails
  /// the run, since the frame would step on without it and the run would hang on how fast the machine is.
  std::chrono::milliseconds workPatience = std::chrono::seconds(30);
  /// The tutorial's mask would be in the way of any journey but its own.
  bool playsGuides = false;
  /// `shot` draws at the device's own pixels rather than at the game's render resolution, which is 720 across.
  bool fullSizeShots = false;
  /// Runs before each frame, but not before those that it runs itself.
  std::function<void(Driver&)> betweenFrames;
  /// What a failing line adds, of what may have kept it from its end: requests a faulty link lost and that the game
  /// didn't send again. Empty when there is nothing to add.
  std::function<std::string()> failureNote;
  /// How far `clock` has moved the calendar; a run after a `relaunch` starts so much later too.
  std::int64_t clockMovedMilliseconds = 0;
  /// A tap or drag is under way.
  bool Touching() const { return touching_; }

 private:
  ErrorWatch& errors_;
  App app_;
  bool started_ = false;
  bool inBetweenFrames_ = false;
  bool touching_ = false;
  std::optional<Vec2> held_;
  std::unique_ptr<PressWatch> heldWatch_;
  std::string pressLost_;

  void RefuseWhileHeld() const;

 public:
  /// Ends before the client does.
  std::shared_ptr<void> companion;
};

/// Runs frames until `find` gives something, for as long as the driver's patience lasts; fails with what `complain`
/// says then.
template <class Find, class Complain>
auto Await(Driver& driver, Find find, Complain complain) {
  for (float waited = 0; !find(); waited += Driver::kFrameSeconds) {
    if (waited >= driver.patience) throw std::runtime_error(complain());
    driver.RunFrames();
  }
  return find();
}

}  // namespace tavu::playtest
