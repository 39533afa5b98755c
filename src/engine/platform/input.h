#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace tavu {

/// Escape doubles as the phone's back key.
enum class Key {
  Escape,
  Return,
  Backspace,
  Delete,
  Tab,
  Space,
  Home,
  End,
  Left,
  Right,
  Up,
  Down,
  Shift,
  Control,
  BackQuote,
  A,
  C,
  D,
  S,
  V,
  W,
  X,
};

enum class TouchPhase { Began, Moved, Stationary, Ended };

/// A finger, or the mouse while its left button is held (id 0). Positions are screen pixels with the origin at the
/// bottom left.
struct Touch {
  int id = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position{0, 0};
  Vec2 delta{0, 0};  ///< Movement since the previous frame.
};

/// What the player did, as of the start of this frame.
namespace input {

/// In the order they began. A touch is Began for one frame and Ended for one later frame, however short it was.
const std::vector<Touch>& Touches();
/// Touch 0's position, also while the mouse only hovers.
Vec2 PointerPosition();
Vec2 PointerDelta();
bool PointerHeld();
bool PointerPressed();
bool PointerReleased();
/// Notches turned in this frame; positive is away from the player.
float Wheel();

bool KeyHeld(Key key);
bool KeyPressed(Key key);
bool KeyReleased(Key key);
/// Pressed or auto-repeated in this frame, for editing text.
bool KeyTyped(Key key);
/// The arrow keys and WASD as -1, 0 or 1 on each axis; zero during text entry.
Vec2 KeyboardAxes();

/// The accelerometer, in gravities along the screen's axes; zero on a device without one.
Vec3 Acceleration();

/// The UTF-8 text entered in this frame.
const std::string& Text();
/// Turns the system's text input (input method, on-screen keyboard) on or off.
void SetTextEntry(bool active);
bool TextEntryActive();

// The window and tests feed input through these. It shows from the next frame on.
void PressTouch(int id, Vec2 position);
void MoveTouch(int id, Vec2 position);
void ReleaseTouch(int id, Vec2 position);
void SetAcceleration(Vec3 gravities);
void TurnWheel(float notches);
/// Pressing a key that is already held counts as an auto-repeat.
void PressKey(Key key);
void ReleaseKey(Key key);
void EnterText(std::string text);

/// Lets go of everything held and drops what is queued, as a new program starts with nothing pressed.
void Reset();

/// Turns the queued input into this frame's state. Run by the frame loop.
void BeginFrame();

}  // namespace input
}  // namespace tavu
