#pragma once

#include <string>
#include <string_view>

/// What the operating system offers besides the window. Without a visible window nothing leaves the process.
namespace tavu::platform {

std::string Clipboard();
void SetClipboard(std::string_view text);

/// Opens an http or https address in the player's browser. Any other address is refused with a warning.
bool OpenUrl(std::string_view url);
/// The last address that `OpenUrl` accepted.
const std::string& LastOpenedUrl();

/// Keeps the display from going to sleep.
void KeepScreenAwake(bool awake);

/// Ends the program once this frame is over.
void RequestQuit();
bool QuitRequested();

std::string DeviceModel();
std::string OperatingSystem();

/// Has the frame loop begin each frame with its input.
void RegisterPlatform();

}  // namespace tavu::platform
