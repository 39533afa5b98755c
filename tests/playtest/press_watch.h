#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace tavu::playtest {

class Driver;
class PressListener;

/// Hears whether the button that a press at a point reaches lets the press go before its release: hiding the button
/// or something coming over it ends a press, and the player's tap then does nothing.
class PressWatch {
 public:
  explicit PressWatch(Vec2 point);
  PressWatch(const PressWatch&) = delete;
  PressWatch& operator=(const PressWatch&) = delete;
  ~PressWatch();

  /// The button and how it let the press go, or nothing while it holds it.
  std::string Lost() const { return *lost_; }

 private:
  std::shared_ptr<std::string> lost_ = std::make_shared<std::string>();
  Handle<PressListener> listener_;
};

/// A tap that its button let go of before the release, as a redraw that hides the button and shows it again does, is a
/// player's tap that did nothing.
void FailIfPressLost(const Driver& driver, std::string_view panel);

}  // namespace tavu::playtest
