#pragma once

#include <memory>

#include "engine/render/bitmap.h"
#include "engine/render/draw_list.h"

namespace tavu {

class Camera;
class GraphicsDevice;
class Window;

/// Draws what the cameras see, then the overlays. A process has at most one, since textures and meshes keep their
/// copies on its device.
class FrameRenderer {
 public:
  /// The window's context must outlive it.
  explicit FrameRenderer(Window& window);
  ~FrameRenderer();

  /// The one for screenshots, with an offscreen context of its own made on first use.
  static FrameRenderer& Offscreen();

  void Draw();
  /// Shows the last picture in the window.
  void Present();
  /// Draws a picture and reads it back.
  Bitmap Capture();
  /// In the last picture.
  int DrawCalls() const;

 private:
  void DrawCamera(const Camera& camera, const DrawListQueue& lists);
  void DrawOverlays(const DrawListQueue& lists, DrawPlacement::Space space);

  Window& window_;
  std::unique_ptr<GraphicsDevice> device_;
};

}  // namespace tavu
