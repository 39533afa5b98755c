#include "tests/playtest/picture.h"

#include "engine/core/scope_exit.h"
#include "engine/gui/canvas.h"
#include "engine/platform/screen.h"
#include "engine/render/frame_renderer.h"

namespace tavu::playtest {

Bitmap ScreenPicture(bool full_size) {
  if (!full_size) return FrameRenderer::Offscreen().Capture();
  const glm::ivec2 rendered(screen::Width(), screen::Height());
  // A screen canvas takes its size in units from the resolution as it draws; the layout check reads it before the
  // next frame would fit it again.
  const ScopeExit restore([rendered] {
    screen::SetResolution(rendered.x, rendered.y);
    for (const Handle<gui::Canvas>& canvas : gui::Canvas::AllInOrder()) canvas->FitToScreen();
  });
  screen::SetResolution(screen::DeviceWidth(), screen::DeviceHeight());
  return FrameRenderer::Offscreen().Capture();
}

}  // namespace tavu::playtest
