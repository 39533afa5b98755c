/*
 * Moves the object this component sits on by the height of the on-screen keyboard while the input
 * field is active. OnStarted stores the resting position before anything is moved, Update converts
 * the reported pixels through LiftFor and sets the position anew, and OnEndEdit puts the stored
 * position back.
 */
#include "ui/features/social/chat/chat_view_adapt.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/gui/canvas.h"
#include "engine/gui/input_field.h"
#include "engine/gui/rect_transform.h"
#include "engine/platform/screen.h"

namespace tavu {

TAVU_REFLECT(ChatViewAdaptMobileKeyBoard, Component, _inputField);

float ChatViewAdaptMobileKeyBoard::LiftFor(int keyboardPixels, int screenPixels, float canvasHeight) {
  // A screen height of zero or less gives no lift instead of a division by zero. Otherwise 800
  // keyboard pixels on a screen of 2400, with a canvas 1600 units high, lift by 800 * 1600 / 2400
  // = 533.3 units.
  if (screenPixels <= 0) return 0;
  return std::max(0.0f, static_cast<float>(keyboardPixels) * canvasHeight / static_cast<float>(screenPixels));
}

void ChatViewAdaptMobileKeyBoard::OnStarted() {
  LogInfo("ChatViewAdaptMobileKeyBoard.start()");
  if (const Handle<gui::RectTransform> rect = Object().GetComponent<gui::RectTransform>()) {
    _adaptPanelOriginPos = rect->AnchoredPosition();
  }
  if (_inputField) _inputField->on_end_edit.Add(this, &ChatViewAdaptMobileKeyBoard::OnEndEdit);
}

void ChatViewAdaptMobileKeyBoard::Update() {
  if (!_inputField || !_inputField->IsActiveAndEnabled() || !keyboardHeight) return;
  const std::optional<int> keyboard = keyboardHeight();
  if (!keyboard) return;
  const Handle<gui::Canvas> canvas = gui::Canvas::RootOf(Object());
  const Handle<gui::RectTransform> area = canvas ? canvas->Object().GetComponent<gui::RectTransform>() : nullptr;
  const float lift = LiftFor(*keyboard, screen::DeviceHeight(), area ? area->Height() : RESOULUTION_HEIGHT);
  if (const Handle<gui::RectTransform> rect = Object().GetComponent<gui::RectTransform>()) {
    rect->SetAnchoredPosition({0, lift});
  }
}

void ChatViewAdaptMobileKeyBoard::OnEndEdit(const std::string&) {
  if (const Handle<gui::RectTransform> rect = Object().GetComponent<gui::RectTransform>()) {
    rect->SetAnchoredPosition(_adaptPanelOriginPos);
  }
}

}  // namespace tavu
