#pragma once

/// Deactivates list items while they lie wholly off the screen.
namespace tavu::UIClip {

/// One pass over the open panels; the linker runs it every frame.
void DoClip();
/// Switching it off brings every clipped item back.
void setEnable(bool enable);
bool IsEnabled();

}  // namespace tavu::UIClip
