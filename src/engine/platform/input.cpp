/*
 * Collects touch, key, wheel and text events in a queue and turns them, once a frame, into a
 * picture that the query functions read. BeginFrame clears what lasts a single frame, then replays
 * the queue in order until an event would hide something this frame must still show; that event
 * and those behind it wait for the next frame. Everything sits in one static State with no
 * locking, so feeding, BeginFrame and reading belong on one thread. Acceleration and the text
 * entry flag skip the queue and show at once.
 */
#include "engine/platform/input.h"

#include <algorithm>
#include <bitset>
#include <deque>
#include <variant>

namespace tavu::input {
namespace {

constexpr int kPointerId = 0;
using KeySet = std::bitset<32>;

struct TouchEvent {
  TouchPhase phase;
  int id;
  Vec2 position;
};
struct KeyEvent {
  Key key;
  bool down;
};
struct WheelEvent {
  float notches;
};
struct TextEvent {
  std::string text;
};

struct State {
  std::deque<std::variant<TouchEvent, KeyEvent, WheelEvent, TextEvent>> queue;
  std::vector<Touch> touches;
  Vec2 pointer{0, 0};
  Vec2 previous_pointer{0, 0};
  Vec3 acceleration{0, 0, 0};
  float wheel = 0;
  // A press of a held key, an auto-repeat, sets typed but not pressed.
  KeySet held, pressed, released, typed;
  std::string text;
  bool text_entry = false;
};

State& Current() {
  static State state;
  return state;
}

// The bitset's operator[] checks no range, so a Key past the 32nd needs a wider KeySet.
size_t Bit(Key key) { return static_cast<size_t>(key); }

// The pointer goes stale once the list of touches grows or shrinks.
Touch* FindTouch(int id) {
  auto& touches = Current().touches;
  const auto found = std::ranges::find(touches, id, &Touch::id);
  return found == touches.end() ? nullptr : &*found;
}

// Each Apply returns false for an event that would hide an earlier one of this frame; it then waits for the next.

bool Apply(const TouchEvent& event) {
  State& state = Current();
  Touch* touch = FindTouch(event.id);
  // A tap pressed and released between two frames thus shows as Began in one and Ended in the
  // next.
  if (touch && (touch->phase == TouchPhase::Began || touch->phase == TouchPhase::Ended)) return false;
  if (event.id == kPointerId) state.pointer = event.position;
  if (!touch) {
    // A move or release without a touch is used up here; for id 0 it has still moved the pointer,
    // which is how hovering works.
    if (event.phase == TouchPhase::Began) state.touches.push_back({.id = event.id, .position = event.position});
    return true;
  }
  // Moves add up: from x 10 to 14 to 20 within a frame gives a delta of 10.
  touch->delta += event.position - touch->position;
  touch->position = event.position;
  touch->phase = event.phase == TouchPhase::Ended ? TouchPhase::Ended : TouchPhase::Moved;
  return true;
}

bool Apply(const KeyEvent& event) {
  State& state = Current();
  const size_t bit = Bit(event.key);
  if (state.typed[bit]) return false;
  if (event.down) {
    // Keys typed and text never share a frame, so a reader can't mistake their order; the text's
    // Apply holds the other half of this rule.
    if (!state.text.empty()) return false;
    state.typed[bit] = true;
    state.pressed[bit] = !state.held[bit];
  } else if (state.held[bit]) {
    if (state.typed.any()) return false;  // Control must still be down in the frame that types its shortcut.
    state.released[bit] = true;
  }
  state.held[bit] = event.down;
  return true;
}

bool Apply(const WheelEvent& event) {
  Current().wheel += event.notches;
  return true;
}

bool Apply(const TextEvent& event) {
  if (Current().typed.any()) return false;
  Current().text += event.text;
  return true;
}

bool PointerIs(TouchPhase phase) {
  const Touch* touch = FindTouch(kPointerId);
  return touch && touch->phase == phase;
}

float Axis(Key less, Key less_letter, Key more, Key more_letter) {
  // Opposite keys held together cancel out: 1 - 1 = 0.
  return static_cast<float>((KeyHeld(more) || KeyHeld(more_letter)) - (KeyHeld(less) || KeyHeld(less_letter)));
}

}  // namespace

const std::vector<Touch>& Touches() { return Current().touches; }
Vec2 PointerPosition() { return Current().pointer; }
Vec2 PointerDelta() { return Current().pointer - Current().previous_pointer; }
bool PointerHeld() { return FindTouch(kPointerId) && !PointerReleased(); }
bool PointerPressed() { return PointerIs(TouchPhase::Began); }
bool PointerReleased() { return PointerIs(TouchPhase::Ended); }
Vec3 Acceleration() { return Current().acceleration; }
float Wheel() { return Current().wheel; }

bool KeyHeld(Key key) { return Current().held[Bit(key)]; }
bool KeyPressed(Key key) { return Current().pressed[Bit(key)]; }
bool KeyReleased(Key key) { return Current().released[Bit(key)]; }
bool KeyTyped(Key key) { return Current().typed[Bit(key)]; }

Vec2 KeyboardAxes() {
  if (TextEntryActive()) return {0, 0};
  return {Axis(Key::Left, Key::A, Key::Right, Key::D), Axis(Key::Down, Key::S, Key::Up, Key::W)};
}

const std::string& Text() { return Current().text; }
void Reset() { Current() = State{}; }

void SetTextEntry(bool active) { Current().text_entry = active; }
bool TextEntryActive() { return Current().text_entry; }

void PressTouch(int id, Vec2 position) { Current().queue.push_back(TouchEvent{TouchPhase::Began, id, position}); }
void MoveTouch(int id, Vec2 position) { Current().queue.push_back(TouchEvent{TouchPhase::Moved, id, position}); }
void ReleaseTouch(int id, Vec2 position) { Current().queue.push_back(TouchEvent{TouchPhase::Ended, id, position}); }
void SetAcceleration(Vec3 gravities) { Current().acceleration = gravities; }
void TurnWheel(float notches) { Current().queue.push_back(WheelEvent{notches}); }
void PressKey(Key key) { Current().queue.push_back(KeyEvent{key, true}); }
void ReleaseKey(Key key) { Current().queue.push_back(KeyEvent{key, false}); }
void EnterText(std::string text) { Current().queue.push_back(TextEvent{std::move(text)}); }

void BeginFrame() {
  State& state = Current();
  // Goes before the phases are reset, which would turn an ended touch into a resting one that
  // never leaves.
  std::erase_if(state.touches, [](const Touch& touch) { return touch.phase == TouchPhase::Ended; });
  for (Touch& touch : state.touches) {
    touch.phase = TouchPhase::Stationary;
    touch.delta = {0, 0};
  }
  state.previous_pointer = state.pointer;
  state.wheel = 0;
  state.pressed = state.released = state.typed = {};
  state.text.clear();

  // Stops at the first refusal rather than skipping it, so events of different kinds keep their
  // order too.
  while (!state.queue.empty() && std::visit([](const auto& event) { return Apply(event); }, state.queue.front())) {
    state.queue.pop_front();
  }
}

}  // namespace tavu::input
