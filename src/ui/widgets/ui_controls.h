#pragma once

#include <string>
#include "engine/gui/text.h"
#include "ui/framework/ui_action_base.h"
#include "ui/framework/widget_interfaces.h"

namespace tavu {

/// An on/off switch over the `gui::Button` of its object.
class UIToggle : public UIActionBase, public ISelect, public IName {
  TAVU_REFLECTED(UIToggle);

  void SetSelectState(bool isSelect) override { UIActionBase::SetSelectState(isSelect); }
  /// Only changes the look: a disabled toggle still takes clicks.
  void SetEnable(bool isEnable) override;
  void SetName(const std::string& name) override;
  void OnAction();

  /// Starts switched on.
  bool isSelete = false;
  Handle<SceneObject> selectedGo, deselectedGo, disabledGo;
  Handle<gui::Text> caption;

 protected:
  void OnCreated() override;
  void UpdateSelectState(bool isSelect) override;
};

/// Reports the value of its object's `gui::Slider`, also one set from code.
class UISlider : public UIActionBase, public ISlider {
  TAVU_REFLECTED(UISlider);

  void SetValue(float value) override;
  void SetMaxAndMinValue(int max, int min) override;

 protected:
  void OnCreated() override;
};

/// Reports each change of its object's `gui::InputField`, and the end of editing.
class UIInputField : public UIActionBase, public IInputField {
  TAVU_REFLECTED(UIInputField);

  void SetValue(const std::string& text) override;
  void SetLimit(int limit) override;
  void SetCaretPosition(int position) override;
  int GetCaretPosition() const;

 protected:
  void OnCreated() override;
};

/// Reports the press and the release of `obj`, for a tip that shows while it is held.
class UITooltip : public UIActionBase {
  TAVU_REFLECTED(UITooltip);

  void SetEnable(bool isEnable) override;

  Handle<SceneObject> obj;

 protected:
  void OnCreated() override;

 private:
  void MouseDown();
  void MouseUp();
};

}  // namespace tavu
