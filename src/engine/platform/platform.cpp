/*
 * Offers the desktop's clipboard, browser, screen saver and system names, and holds the flag that
 * asks the program to quit. The clipboard and browser calls check Window::AnyVisible first; with
 * no visible window they work on the state kept here alone.
 */
#include "engine/platform/platform.h"

#include <SDL2/SDL.h>
#include <sys/utsname.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/device/url.h"
#include "engine/platform/input.h"
#include "engine/platform/window.h"
#include "engine/scene/world.h"

namespace tavu::platform {
namespace {

constexpr int kBeforeEverything = -1000;

struct State {
  std::string private_clipboard;
  std::string last_url;
  bool quit_requested = false;
};

State& Current() {
  static State state;
  return state;
}

utsname SystemNames() {
  // Zeroed, so that the names are empty strings should uname fail.
  utsname names{};
  uname(&names);
  return names;
}

}  // namespace

std::string Clipboard() {
  if (!Window::AnyVisible()) return Current().private_clipboard;
  // SDL hands over memory that must go back through SDL_free; the result is copied before that
  // happens.
  const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
  return text ? text.get() : "";
}

void SetClipboard(std::string_view text) {
  // Copied first because SDL needs a terminated string, which a string_view doesn't promise.
  Current().private_clipboard = text;
  if (Window::AnyVisible()) SDL_SetClipboardText(Current().private_clipboard.c_str());
}

bool OpenUrl(std::string_view url) {
  const std::string address(url);
  if (!IsWebAddress(address)) {
    LogWarning("Not opening '{}': it is not a web address", address);
    return false;
  }
  Current().last_url = address;
  // With no visible window the address is only recorded, and that counts as opened.
  if (!Window::AnyVisible() || SDL_OpenURL(address.c_str()) == 0) return true;
  LogWarning("Could not open '{}': {}", address, SDL_GetError());
  return false;
}

const std::string& LastOpenedUrl() { return Current().last_url; }

void KeepScreenAwake(bool awake) { awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver(); }

void RequestQuit() { Current().quit_requested = true; }
bool QuitRequested() { return Current().quit_requested; }

std::string DeviceModel() { return fmt::format("Desktop {}", SystemNames().machine); }

std::string OperatingSystem() {
  const utsname names = SystemNames();
  return fmt::format("{} {}", names.sysname, names.release);
}

void RegisterPlatform() { World::AddHook(FramePhase::Input, input::BeginFrame, kBeforeEverything); }

}  // namespace tavu::platform
