/*
 * Converts points between the world, the viewport and the screen, builds the matrices for drawing
 * and tells whether a sphere is in view. Nearly all of it rests on `HalfExtent`, the size of the
 * view at a distance, which in turn takes the shape of `PixelRect` and the widened angle of
 * `VerticalView`. The world is first turned into view space, where z is the distance along the
 * view. Enabled cameras register themselves in a shared list, from which `Main` picks.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/reflect.h"
#include "engine/platform/screen.h"
#include "engine/render/enabled_list.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace tavu {

TAVU_REFLECT(Camera, Component, depth, clear, background, layers, orthographic, orthographic_size, field_of_view,
             narrowest_aspect, near_clip, far_clip, fog, over_ui);

Handle<Camera> Camera::Main() {
  const auto found = std::ranges::find_if(All(), [](Camera* camera) { return camera->Object().Tag() == "MainCamera"; });
  return found == All().end() ? nullptr : *found;
}

const std::vector<Camera*>& Camera::All() { return EnabledList<Camera>(); }
void Camera::OnEnabled() { EnabledList<Camera>().push_back(this); }
void Camera::OnDisabled() { std::erase(EnabledList<Camera>(), this); }

// Copies the three public fields that the reflected list above leaves out. The clone draws to the
// same target texture as its source.
void Camera::OnCloned(const Component& source, const CloneMap&) {
  const auto& original = static_cast<const Camera&>(source);
  viewport = original.viewport;
  layer_cull_distances = original.layer_cull_distances;
  target_texture = original.target_texture;
}

Rect Camera::PixelRect() const {
  const Vec2 size = target_texture ? Vec2(target_texture->Width(), target_texture->Height()) : screen::Size();
  // Clamping keeps the area inside the target, so a viewport from -0.5 to 0.5 covers its first
  // half.
  return {glm::clamp(viewport.min, 0.0f, 1.0f) * size, glm::clamp(viewport.max, 0.0f, 1.0f) * size};
}

float Camera::Aspect() const {
  const Vec2 size = PixelRect().Size();
  // An empty area counts as square, which spares the callers a division by zero.
  return size.x > 0 && size.y > 0 ? size.x / size.y : 1;
}

float Camera::VerticalView() const {
  const float view = field_of_view * kDegToRad;
  const float aspect = Aspect();
  if (narrowest_aspect <= aspect) return view;
  // Widens the angle so that the width stays that of the narrowest aspect. With 60 degrees, a
  // narrowest aspect of 0.5625 and an actual one of 0.45, tan 30° grows by 1.25 and the view
  // becomes about 71.6 degrees.
  return 2 * std::atan(std::tan(view / 2) * narrowest_aspect / aspect);
}

Vec2 Camera::HalfExtent(float distance) const {
  const float height = orthographic ? orthographic_size : distance * std::tan(VerticalView() / 2);
  return {height * Aspect(), height};
}

Vec3 Camera::ToViewSpace(Vec3 world) const {
  return glm::conjugate(GetTransform().Rotation()) * (world - GetTransform().Position());
}

Mat4 Camera::ViewMatrix() const {
  // The inverse of the object's placement: the right-hand factor applies first, so points are
  // moved by the negated position and then turned back. Scale plays no part.
  return glm::translate(glm::mat4_cast(glm::conjugate(GetTransform().Rotation())), -GetTransform().Position());
}

Mat4 Camera::ProjectionMatrix() const {
  const Vec2 half = HalfExtent(near_clip);
  return orthographic ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, near_clip, far_clip)
                      : glm::perspectiveLH_NO(VerticalView(), Aspect(), near_clip, far_clip);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  const Vec3 point = ToViewSpace(world);
  const Vec2 half = HalfExtent(point.z);
  // In perspective the view shrinks to a point at the camera's own plane, where the division below
  // would fail.
  if (half.y == 0) return {0, 0, point.z};
  return {(Vec2(point) / half + 1.0f) / 2.0f, point.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport_point) const {
  const Vec3 point((Vec2(viewport_point) * 2.0f - 1.0f) * HalfExtent(viewport_point.z), viewport_point.z);
  return GetTransform().Position() + GetTransform().Rotation() * point;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec3 point = WorldToViewportPoint(world);
  const Rect area = PixelRect();
  return {area.min + Vec2(point) * area.Size(), point.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Rect area = PixelRect();
  // The lower limit of one pixel avoids dividing by zero when the area is empty.
  return ViewportToWorldPoint({(Vec2(screen) - area.min) / glm::max(area.Size(), 1.0f), screen.z});
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  const Vec3 origin = ScreenToWorldPoint({screen, near_clip});
  return {origin, Normalized(ScreenToWorldPoint({screen, far_clip}) - origin)};
}

bool Camera::Sees(const BoundingSphere& bounds, int layer) const {
  if (!layers.Has(layer)) return false;
  const Vec3 center = ToViewSpace(bounds.center);
  const float cull_distance = layer_cull_distances[layer];
  const float farthest = cull_distance > 0 ? std::min(cull_distance, far_clip) : far_clip;
  // The sphere is dropped only when it lies wholly before the near plane or beyond the farthest
  // distance; touching either keeps it.
  if (center.z + bounds.radius < near_clip || center.z - bounds.radius > farthest) return false;

  // The sides of a perspective view lean, so a sphere reaches further across them than its radius.
  const Vec2 slope = orthographic ? Vec2(0) : HalfExtent(1);
  // Per axis, the length of (1, slope) turns the radius into its reach across a leaning side. At a
  // slope of 1, a radius of 1 reaches about 1.41. An orthographic view has slope 0 and adds the
  // plain radius.
  const Vec2 reach = HalfExtent(center.z) + bounds.radius * glm::sqrt(1.0f + slope * slope);
  return std::abs(center.x) <= reach.x && std::abs(center.y) <= reach.y;
}

}  // namespace tavu
