#include "tests/playtest/press_watch.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string_view>

#include "engine/gui/events.h"
#include "engine/scene/component.h"
#include "tests/playtest/driver.h"
#include "ui/widgets/ui_button.h"

namespace tavu::playtest {

/// Beside the button's own handlers on the pressed object, so that the press goes where it went without it.
class PressListener : public Component, public gui::IPointerHandler {
 public:
  explicit PressListener(std::shared_ptr<std::string> lost) : lost_(std::move(lost)) {}

  void OnPointerDown(const gui::PointerEvent&) override { down_ = true; }
  void OnPointerUp(const gui::PointerEvent&) override { down_ = false; }
  void OnPointerExit(const gui::PointerEvent&) override { Lose("was left by the finger"); }

 protected:
  void OnDisabled() override { Lose(Object().IsBeingDestroyed() ? "was destroyed" : "was hidden"); }

 private:
  void Lose(std::string_view how) {
    if (down_ && lost_->empty()) *lost_ = fmt::format("{} {}", Object().Name(), how);
    down_ = false;
  }

  std::shared_ptr<std::string> lost_;
  bool down_ = false;
};

PressWatch::PressWatch(Vec2 point) {
  const Handle<SceneObject> hit = gui::HitTest(point);
  const Handle<gui::IPointerHandler> handler = hit ? hit->GetComponentInParent<gui::IPointerHandler>() : nullptr;
  if (!handler) return;
  SceneObject& pressed = handler.As<Component>()->Object();
  const Handle<UIButton> button = pressed.GetComponentInParent<UIButton>();
  // A button that acts on the press itself may well hide under the finger; one that takes no presses has none to end.
  if (!button || button->btnObj != &pressed || button->type == Btn_Type::Pressed) return;
  if (!button->IsEnable() && !button->pressesWhenDisabled) return;
  listener_ = pressed.AddComponent<PressListener>(lost_);
}

PressWatch::~PressWatch() {
  if (listener_) listener_->DestroyComponentNow();
}

void FailIfPressLost(const Driver& driver, std::string_view panel) {
  if (driver.PressLost().empty()) return;
  throw std::runtime_error(fmt::format("the tap on {} did nothing: {} before the release", panel, driver.PressLost()));
}

}  // namespace tavu::playtest
