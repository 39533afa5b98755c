/*
 * Keeps the enabled components in a list, in order of enabling, and calls OnGUI on each in the
 * drawing pass.
 */
#include "tools/testscenes/gui_component.h"

#include <algorithm>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/gui/immediate.h"

namespace tavu {
namespace {

std::vector<Handle<GuiComponent>>& Drawn() {
  static std::vector<Handle<GuiComponent>> components;
  return components;
}

}  // namespace

TAVU_REFLECT(GuiComponent, Component);

void GuiComponent::OnEnabled() { Drawn().emplace_back(this); }

void GuiComponent::OnDisabled() {
  std::erase_if(Drawn(), [this](const Handle<GuiComponent>& drawn) { return !drawn || drawn.Get() == this; });
}

void DrawGuiComponents() {
  // Walks a copy, so OnGUI may enable or disable components.
  for (const Handle<GuiComponent>& component : std::vector(Drawn())) {
    if (!component) continue;
    // Undoes the scale that a component drawn earlier may have set.
    immediate::SetScale({1, 1});
    component->OnGUI();
  }
}

}  // namespace tavu
