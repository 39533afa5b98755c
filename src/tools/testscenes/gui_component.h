#pragma once

#include "engine/scene/component.h"

namespace tavu {

/// A scene component that draws in every frame's immediate pass while it is enabled and its object active.
class GuiComponent : public Component {
  TAVU_REFLECTED(GuiComponent);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  virtual void OnGUI() {}

 private:
  friend void DrawGuiComponents();
};

/// The pass that draws them, in the order they were enabled.
void DrawGuiComponents();

}  // namespace tavu
