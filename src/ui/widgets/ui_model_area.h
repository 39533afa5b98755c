#pragma once

#include <string>

#include "engine/gui/events.h"
#include "engine/scene/component.h"

namespace tavu {

/// The touch area over a 3D figure. It broadcasts these bus events, each with the `gui::PointerEvent`.
class UIModelArea : public Component, public gui::IPointerHandler, public gui::IDragHandler {
  TAVU_REFLECTED(UIModelArea);

  /// A press that has dragged is no click.
  void OnPointerClick(const gui::PointerEvent& event) override;
  void OnDrag(const gui::PointerEvent& event) override;
  void OnEndDrag(const gui::PointerEvent& event) override;

  std::string clickEvent;
  std::string dragEvent;
  std::string dragEndEvent;
};

}  // namespace tavu
