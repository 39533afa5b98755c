#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace tavu {

namespace gui {
class InputField;
}

/// Lifts the chat's input line over a phone's on-screen keyboard while it is typed in, and puts it back after.
class ChatViewAdaptMobileKeyBoard : public Component {
  TAVU_REFLECTED(ChatViewAdaptMobileKeyBoard);

 public:
  static constexpr float RESOULUTION_HEIGHT = 1280;

  /// The keyboard's height in screen pixels, where the platform tells it; a desktop has none and so never lifts.
  static inline std::function<std::optional<int>()> keyboardHeight;

  /// Interface units for a keyboard so many pixels high on a screen so many pixels high, whose canvas is so many units
  /// high; never below the screen. A tall phone's canvas is taller than the reference, and with the reference's height
  /// the view would rise by too little and stay under the keyboard.
  static float LiftFor(int keyboardPixels, int screenPixels, float canvasHeight = RESOULUTION_HEIGHT);

  void OnValueChanged(const std::string&) {}
  void OnEndEdit(const std::string& currentInputString);

  Handle<gui::InputField> _inputField;

 protected:
  void OnStarted() override;

 private:
  void Update() override;

  Vec2 _adaptPanelOriginPos;
};

}  // namespace tavu
