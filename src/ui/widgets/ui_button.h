#pragma once

#include <string>
#include "engine/gui/text.h"
#include "ui/framework/ui_action_base.h"
#include "ui/framework/widget_interfaces.h"

namespace tavu {

TAVU_ENUM(Btn_Type, None, NormalAndLongPressed, Pressed);
/// `Normal` has the default press and release animations.
TAVU_ENUM(Btn_LayoutTyp, None, Normal, Special);

/// Reports clicks and long presses, or else presses and releases. A release that ends a scroll is no click. A button
/// that repeats while held clicks again every 100 ms, from its long press to the release, so a stepper needs no timer.
/// The repeating buttons of one panel share that clock: of two held at once, only one steps.
class UIButton : public UIActionBase, public ISelect, public IName, public IButton {
  TAVU_REFLECTED(UIButton);

  ~UIButton() override;

  void SetSelectState(bool isSelect) override { UIActionBase::SetSelectState(isSelect); }
  void SetEnable(bool isEnable) override;
  bool IsEnable() const { return is_enable_; }
  void SetName(const std::string& name) override;
  void SkipNextAction() override { skip_action_ = true; }
  /// The click, with its sound.
  void OnAction();
  void OnActionWithState(Btn_EvtTyp kind);

  /// The object that takes the presses.
  Handle<SceneObject> btnObj;
  Handle<gui::Text> btnName;
  Handle<SceneObject> selectedState, disabledState;
  bool isLongPressEnable = false;
  float longPressTime = 1;
  /// Held past `longPressTime`, it clicks at once and then every 100 ms of game time until the pointer lets go or
  /// leaves, silently and in place of the long-press events.
  bool repeatWhileHeld = false;
  /// Held together with another repeating button of its panel, this one steps. Without it, the one held last does.
  bool repeatsFirst = false;
  /// Among the repeating buttons of its panel that say so, one hold at a time: a new one takes over for good, and
  /// letting go of any of them ends it.
  bool oneHoldAtATime = false;
  Btn_LayoutTyp layoutTyp = Btn_LayoutTyp::Normal;
  /// Also reports a release that comes after the pointer has left.
  bool CheckOutScene = false;
  Btn_Type type = Btn_Type::NormalAndLongPressed;
  /// The pixels that the pointer may travel in a click; 0 is any number.
  float clickLimitCheck = 0;
  /// Greyed by the Disable state and still reporting its presses, for a button whose handler says why it can't act.
  bool pressesWhenDisabled = false;

 protected:
  void OnCreated() override;
  void OnDisabled() override;
  void UpdateSelectState(bool isSelect) override;

 private:
  void AddDefaultAnims();
  void PlayAnims(UIStateType state);
  void MouseDown();
  void MouseUp();
  void MouseOutside();
  void OnLongPress();
  /// Cancels the timer; true if it had fired.
  bool EndLongPress();
  bool TimesLongPress() const {
    return type == Btn_Type::NormalAndLongPressed && (isLongPressEnable || repeatWhileHeld);
  }
  bool ReportsLongPress() const { return TimesLongPress() && !repeatWhileHeld; }
  bool TakesPresses() const { return is_enable_ || pressesWhenDisabled; }
  Routine RepeatWhileHeld();
  void StopRepeating();
  /// Stops the other repeating buttons of the panel that keep one hold at a time.
  void EndPanelHold();
  std::string TimerKey() const;

  Vec2 mouse_down_pos_{0, 0};
  Routine repeating_;
  bool skip_action_ = false;
  bool is_long_press_ = false;
  bool is_mouse_down_ = false;
  bool is_enable_ = true;
};

}  // namespace tavu
