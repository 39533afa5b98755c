/*
 * Opens an SDL window with an OpenGL ES 3.0 context, on screen or hidden, and feeds its events to
 * the input queue. PollEvents drains SDL's events through Dispatch, which hands presses, moves,
 * keys and text to input, where they wait for the next BeginFrame. ScreenArea fits the game's
 * screen into the drawable, centred and in proportion, and ToScreen undoes that same placement for
 * the mouse and fingers, so the two must change together.
 */
#include "engine/platform/window.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <stdexcept>

#include "engine/platform/input.h"
#include "engine/platform/platform.h"
#include "engine/platform/screen.h"

namespace tavu {
namespace {

constexpr float kShareOfDesktop = 0.9f;
constexpr int kSmallestWidth = 180;
constexpr int kSmallestHeight = 320;

constinit int visible_windows = 0;

// Puts SDL's error into the message at once, before the clean-up in the constructor can replace
// it.
[[noreturn]] void Fail(std::string_view what) {
  throw std::runtime_error(fmt::format("{} ({})", what, SDL_GetError()));
}

std::optional<Key> ToKey(SDL_Keycode code) {
  // Left and right Shift, and likewise Control, share one Key, so input can't tell them apart. A
  // code not listed gives nullopt and is dropped.
  static constexpr std::pair<SDL_Keycode, Key> kKeys[] = {
      {SDLK_ESCAPE, Key::Escape},
      {SDLK_AC_BACK, Key::Escape},
      {SDLK_RETURN, Key::Return},
      {SDLK_KP_ENTER, Key::Return},
      {SDLK_BACKSPACE, Key::Backspace},
      {SDLK_DELETE, Key::Delete},
      {SDLK_TAB, Key::Tab},
      {SDLK_SPACE, Key::Space},
      {SDLK_HOME, Key::Home},
      {SDLK_END, Key::End},
      {SDLK_LEFT, Key::Left},
      {SDLK_RIGHT, Key::Right},
      {SDLK_UP, Key::Up},
      {SDLK_DOWN, Key::Down},
      {SDLK_LSHIFT, Key::Shift},
      {SDLK_RSHIFT, Key::Shift},
      {SDLK_LCTRL, Key::Control},
      {SDLK_RCTRL, Key::Control},
      {SDLK_BACKQUOTE, Key::BackQuote},
      {SDLK_a, Key::A},
      {SDLK_c, Key::C},
      {SDLK_d, Key::D},
      {SDLK_s, Key::S},
      {SDLK_v, Key::V},
      {SDLK_w, Key::W},
      {SDLK_x, Key::X},
  };
  for (const auto& [known, key] : kKeys) {
    if (known == code) return key;
  }
  return std::nullopt;
}

/// The device's screen, made smaller where the desktop is too low for it.
Vec2 InitialSize() {
  const Vec2 device(screen::DeviceWidth(), screen::DeviceHeight());
  SDL_Rect desktop;
  if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) return device;
  // With 1080 usable rows and a 720 x 1280 device the factor is 972 / 1280, about 0.76, which
  // gives 546 x 972 once cut to whole numbers. The cap of 1 keeps a tall desktop from enlarging
  // it.
  return device * std::min(1.0f, kShareOfDesktop * static_cast<float>(desktop.h) / device.y);
}

/// With no display SDL falls back on drivers that show nothing, unless one was asked for.
bool DriverIsInvisible(bool driver_chosen) {
  // Ask only once the video subsystem is up: before that SDL returns null, from which no
  // string_view may be built.
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  return (driver == "offscreen" || driver == "dummy") && !driver_chosen;
}

/// The Wayland library finds its compositor through XDG_RUNTIME_DIR; without it, it only prints an error of its own
/// before SDL moves on.
bool WaylandIsReachable() {
  const char* display = std::getenv("WAYLAND_DISPLAY");
  const char* runtime_folder = std::getenv("XDG_RUNTIME_DIR");
  // An absolute WAYLAND_DISPLAY names the socket by itself and needs no runtime folder.
  return (display && display[0] == '/') || (runtime_folder && runtime_folder[0] != '\0');
}

}  // namespace

Window::Window(Mode mode, const std::string& title) : mode_(mode) {
  try {
    Open(title);
  } catch (...) {
    // A constructor that throws gets no destructor call, so what Open had made is released here.
    Close();
    throw;
  }
  // Counted only after Open succeeds, to match the destructor's decrement.
  if (IsVisible()) ++visible_windows;
}

Window::~Window() {
  if (IsVisible()) --visible_windows;
  Close();
}

bool Window::AnyVisible() { return visible_windows > 0; }

void Window::Open(const std::string& title) {
  const bool visible = IsVisible();
  // Read before the hints below are set, or our own choice would pass for the user's.
  const bool driver_chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;
  if (!visible) {
    // The override priority also beats a driver named in the environment.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  } else if (!driver_chosen && !WaylandIsReachable()) {
    // SDL tries these in order. Ending on offscreen lets the start succeed without a display, and
    // DriverIsInvisible then turns that into a clear error.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm,offscreen");
  }
  // Through GLX, a machine without a working driver has Xlib end the process with a protocol error; EGL reports it.
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  // Otherwise SDL would report a finger as a mouse as well, and it would press touch 0 a second
  // time.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("no display to open the game on");
  if (visible && DriverIsInvisible(driver_chosen)) throw std::runtime_error("no display to open the game on");

  // The attributes count only for windows and contexts created after them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  const Vec2 size = InitialSize();
  const Uint32 flags = visible ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI : SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(size.x),
                             static_cast<int>(size.y), SDL_WINDOW_OPENGL | flags);
  if (window_) context_ = SDL_GL_CreateContext(window_);
  // Also catches a failed window, since no context is then tried.
  if (!context_) Fail("OpenGL ES 3.0 is not available");

  SDL_SetWindowMinimumSize(window_, kSmallestWidth, kSmallestHeight);
  // A hidden window doesn't wait for the display's refresh.
  SDL_GL_SetSwapInterval(visible ? 1 : 0);
}

void Window::Close() {
  // Unloading the GL driver would make all that it still holds look like our leak.
  if (__has_feature(address_sanitizer)) return;
  // The context goes before its window; either may be null when Open failed part way.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::PollEvents() {
  // The game only sets a flag; SDL is started or stopped here, at the next poll, and only when the
  // two differ.
  if (input::TextEntryActive() != static_cast<bool>(SDL_IsTextInputActive())) {
    input::TextEntryActive() ? SDL_StartTextInput() : SDL_StopTextInput();
  }
  for (SDL_Event event; SDL_PollEvent(&event);) Dispatch(event);
}

void Window::Dispatch(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      platform::RequestQuit();
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused_ = true;
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focused_ = false;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) {
        const Vec2 position = ToScreen(Vec2(event.button.x, event.button.y));
        event.button.state == SDL_PRESSED ? input::PressTouch(0, position) : input::ReleaseTouch(0, position);
      }
      break;
    case SDL_MOUSEMOTION:
      // Sent with no button down too, so that the pointer follows a hovering mouse.
      input::MoveTouch(0, ToScreen(Vec2(event.motion.x, event.motion.y)));
      break;
    case SDL_MOUSEWHEEL:
      input::TurnWheel(event.wheel.preciseY);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      DispatchFinger(event);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (const auto key = ToKey(event.key.keysym.sym)) {
        // SDL repeats the key-down event while a key is held, and PressKey takes the repeat as an
        // auto-repeat.
        event.key.state == SDL_PRESSED ? input::PressKey(*key) : input::ReleaseKey(*key);
      }
      break;
    case SDL_TEXTINPUT:
      input::EnterText(event.text.text);
      break;
  }
}

void Window::DispatchFinger(const SDL_Event& event) {
  const SDL_TouchFingerEvent& finger = event.tfinger;
  if (SDL_GetTouchDeviceType(finger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;  // A touchpad is the mouse.
  // SDL gives finger positions as 0 to 1 of the window, so they are scaled to window units first.
  const Vec2 position = ToScreen(Vec2(finger.x, finger.y) * Size());

  if (event.type == SDL_FINGERDOWN) {
    // Takes the lowest free id, so the first finger is 0, the pointer. If 0 lifts while 1 stays
    // down, the next finger becomes 0 again.
    int id = 0;
    while (fingers_.contains(id)) ++id;
    fingers_[id] = finger.fingerId;
    input::PressTouch(id, position);
    return;
  }
  const auto known = std::ranges::find_if(fingers_, [&](const auto& entry) { return entry.second == finger.fingerId; });
  // A finger whose press was never taken in has no id to report.
  if (known == fingers_.end()) return;
  if (event.type == SDL_FINGERMOTION) {
    input::MoveTouch(known->first, position);
  } else {
    input::ReleaseTouch(known->first, position);
    fingers_.erase(known);
  }
}

Vec2 Window::Size() const {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  // At least 1, because ToScreen divides by it.
  return Vec2(std::max(width, 1), std::max(height, 1));
}

Vec2 Window::PixelSize() const {
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(window_, &width, &height);
  return Vec2(width, height);
}

WindowArea Window::ScreenArea() const {
  const Vec2 room = PixelSize();
  const Vec2 fit = room / screen::Size();
  // A 1440 x 1280 drawable fits a 720 x 1280 screen 2 times across and once down; the smaller
  // wins, leaving 720 x 1280 with its corner at 360, 0.
  const Vec2 size = glm::max(glm::round(screen::Size() * std::min(fit.x, fit.y)), Vec2(1));
  const Vec2 corner = (room - size) / 2.0f;
  return {static_cast<int>(corner.x), static_cast<int>(corner.y), static_cast<int>(size.x), static_cast<int>(size.y)};
}

Vec2 Window::ToScreen(Vec2 point) const {
  // SDL counts y down from the top and the game up from the bottom, hence the flip; the ratio of
  // the sizes covers displays with several pixels to a window unit.
  const Vec2 pixel = Vec2(point.x, Size().y - point.y) * PixelSize() / Size();
  const WindowArea area = ScreenArea();
  // A point on the bars beside the picture falls outside the screen's range and isn't clamped:
  // with the corner at 360, pixel 0 gives x = -360.
  return (pixel - Vec2(area.x, area.y)) / Vec2(area.width, area.height) * screen::Size();
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

}  // namespace tavu
