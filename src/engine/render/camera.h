#pragma once

#include <array>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/reflected.h"
#include "engine/render/layer_mask.h"
#include "engine/scene/component.h"

namespace tavu {

class RenderTexture;
struct BoundingSphere;

/// `Color` clears the depth too.
TAVU_ENUM(CameraClear, Color, Depth, Nothing);

/// Draws what lies along its object's +z, to the screen or to a texture. Screen points are pixels from the bottom
/// left; their z is the distance along the view.
class Camera : public Component {
  TAVU_REFLECTED(Camera);

  /// The first enabled camera whose object is tagged "MainCamera".
  static Handle<Camera> Main();
  /// The enabled cameras, in the order they were enabled.
  static const std::vector<Camera*>& All();

  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  /// From (0, 0) to (1, 1) across the viewport.
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport_point) const;
  /// Starts on the near plane.
  Ray ScreenPointToRay(Vec2 screen) const;

  /// The part of the screen or target texture that it draws to.
  Rect PixelRect() const;
  float Aspect() const;
  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix() const;
  /// Whether something of that extent on that layer is in view.
  bool Sees(const BoundingSphere& bounds, int layer) const;

  /// Cameras draw by rising depth; those with a target texture go first.
  float depth = 0;
  CameraClear clear = CameraClear::Color;
  Color background = Color::Black();
  LayerMask layers;
  bool orthographic = false;
  /// Half the height of an orthographic view.
  float orthographic_size = 5;
  /// Vertical, in degrees.
  float field_of_view = 60;
  /// Width over height of the narrowest screen whose sides the view keeps: on a narrower one the view widens
  /// upwards and downwards, so a taller phone sees as much across. 0 keeps the vertical view on every screen.
  float narrowest_aspect = 0;
  float near_clip = 0.3f;
  float far_clip = 1000;
  /// Off for a view that the level's fog shouldn't reach, such as a preview.
  bool fog = true;
  /// Draws after the screen canvases, for things that fly over the UI to one of its icons. Screen cameras only.
  bool over_ui = false;

  /// In fractions of the target; what lies outside it is cut off.
  Rect viewport{{0, 0}, {1, 1}};
  /// How far each layer is drawn; 0 means as far as `far_clip`.
  std::array<float, Layers::kCount> layer_cull_distances{};
  /// Empty draws to the screen.
  Ref<RenderTexture> target_texture;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnCloned(const Component& source, const CloneMap& clones) override;

 private:
  /// Half the width and height of the view at that distance.
  Vec2 HalfExtent(float distance) const;
  /// Of a perspective view, in radians: `field_of_view`, widened on a screen narrower than `narrowest_aspect`.
  float VerticalView() const;
  Vec3 ToViewSpace(Vec3 world) const;
};

}  // namespace tavu
