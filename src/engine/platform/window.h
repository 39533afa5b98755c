#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/math.h"

struct SDL_Window;
union SDL_Event;

namespace tavu {

/// A part of the window in its pixels, from the bottom left.
struct WindowArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

/// The desktop window with its OpenGL ES 3 context. It feeds `input`; closing it requests a quit.
class Window {
 public:
  enum class Mode {
    Visible,
    Offscreen,  ///< A context alone, with no display.
  };

  /// Throws, with a line fit to show the player, when there is no display or no OpenGL ES 3.
  Window(Mode mode, const std::string& title);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  static bool AnyVisible();

  bool IsVisible() const { return mode_ == Mode::Visible; }
  void PollEvents();
  /// Where the game's screen goes: as large as fits, centred.
  WindowArea ScreenArea() const;
  void SwapBuffers();

  bool HasFocus() const { return focused_; }

 private:
  void Open(const std::string& title);
  void Close();
  void Dispatch(const SDL_Event& event);
  void DispatchFinger(const SDL_Event& event);
  /// From window coordinates, which run down and may be coarser than pixels, to the game's screen.
  Vec2 ToScreen(Vec2 point) const;
  Vec2 Size() const;
  Vec2 PixelSize() const;

  Mode mode_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool focused_ = true;
  /// The system's id of the finger behind each touch id.
  std::map<int, int64_t> fingers_;
};

}  // namespace tavu
