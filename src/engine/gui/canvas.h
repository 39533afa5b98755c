#pragma once

#include <memory>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/gui/graphic.h"

namespace tavu {
class Camera;
class DrawListQueue;
}  // namespace tavu

namespace tavu::gui {

class CanvasGeometry;

TAVU_ENUM(CanvasMode, Screen, World);
TAVU_ENUM(ScaleMode, ConstantPixelSize, ScaleWithScreenSize);
/// `Expand` keeps the whole reference area on the screen.
TAVU_ENUM(ScreenMatchMode, MatchWidthOrHeight, Expand);

/// Draws the graphics on and below its object, later siblings on top, and rebuilds nothing while they are unchanged.
///
/// A screen canvas covers the screen: it sizes its own rectangle and lies centred on the world's origin, as an
/// orthographic camera of size `kViewHalfHeight` would see it (360 UI units a world unit at 720 x 1280). A world
/// canvas stays where it is put and takes no input. A canvas below another one only gives its subtree a sorting order
/// and geometry of its own.
class Canvas : public RectComponent {
  TAVU_REFLECTED(Canvas);

  static constexpr float kViewHalfHeight = 1280.0f / 720.0f;

  Canvas();
  ~Canvas() override;

  /// The active and enabled canvases, lowest sorting order first.
  static std::vector<Handle<Canvas>> AllInOrder();
  /// The same into a list that the caller keeps, so that a frame that lists them each time allocates nothing.
  static void AllInOrder(std::vector<Handle<Canvas>>& into);
  /// The outermost canvas on or above the object, active or not.
  static Handle<Canvas> RootOf(const SceneObject& object);

  /// Screen pixels for each UI unit.
  float ScaleFactor() const;
  /// These hold for everything on any screen canvas.
  static Vec2 WorldToScreen(Vec3 world_point);
  static Vec3 ScreenToWorld(Vec2 screen_point);
  /// Sizes and places a screen canvas now; it is done anyway when it is enabled and in each frame.
  void FitToScreen();

  /// Brings the geometry up to date.
  const CanvasGeometry& Geometry();
  /// How often the geometry has been built.
  int RebuildCount() const { return rebuild_count_; }

  /// Hands the geometry to the renderer for one picture.
  void Submit(DrawListQueue& queue);

  CanvasMode mode = CanvasMode::Screen;
  /// Higher orders are drawn later and hit first.
  int sorting_order = 0;
  /// Draws a screen canvas, among the particles and models that it shows; without one the canvas covers all cameras.
  Handle<Camera> camera;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  std::unique_ptr<CanvasGeometry> geometry_;
  int rebuild_count_ = 0;
};

/// Decides the scale factor of the screen canvas on its object.
class CanvasScaler : public Component {
  TAVU_REFLECTED(CanvasScaler);

  float ScaleFactorFor(Vec2 screen_size) const;

  ScaleMode scale_mode = ScaleMode::ScaleWithScreenSize;
  Vec2 reference_resolution{720, 1280};
  ScreenMatchMode screen_match_mode = ScreenMatchMode::MatchWidthOrHeight;
  /// 0 fits the width, 1 the height.
  float match = 1;
};

/// A screen canvas with a scaler on the UI layer; also makes the event system if there is none.
Handle<Canvas> CreateScreenCanvas(std::string name, int sorting_order = 0);

}  // namespace tavu::gui
