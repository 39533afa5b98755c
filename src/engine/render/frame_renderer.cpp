/*
 * Draws one picture from the enabled cameras, the renderers and the submitted draw lists. `Draw`
 * first lets listeners fill a fresh queue, then goes through the target textures and finally the
 * screen. For each camera, `ItemsInView` picks and sorts what it shows, and `LightingFor` chooses
 * the lights of each renderer. Overlays skip the cameras and go straight onto the screen in
 * pixels. `Present` then shows the result in the window, while `Capture` draws anew and reads it
 * back.
 */
#include "engine/render/frame_renderer.h"

#include <algorithm>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/graphics_device.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace tavu {
namespace {

/// Towards the stand-in sun, in the camera's space: above, behind and to the left.
constexpr Vec3 kOverShoulder{-0.45f, 0.6f, -0.65f};
/// Overlays are flat, but a tilted element must not be cut off.
constexpr float kOverlayDepth = 10000;

/// A renderer or a draw list that one camera shows.
struct Item {
  // Exactly one of `renderer` and `list` is set, and `DrawCamera` tells the two kinds apart by
  // whether `renderer` is null.
  Renderer* renderer = nullptr;
  const DrawListQueue::Entry* list = nullptr;
  // Stays at its default for a draw list; only the lighting of renderers reads it.
  BoundingSphere bounds;
  // Draw lists keep this value, so they sort among the transparent renderers.
  bool transparent = true;
  int sorting_order = 0;
  float distance = 0;

  /// Solid things near to far, so that hidden pixels are skipped; then the rest far to near.
  auto Order() const { return std::tuple(transparent, sorting_order, transparent ? -distance : distance); }
};

// A list in `Camera` space ignores the layers and goes by its camera alone. Both overlay spaces
// yield false here, as `DrawOverlays` handles them.
bool Shows(const Camera& camera, const DrawPlacement& placement) {
  if (placement.space == DrawPlacement::Space::Camera) return placement.camera == &camera;
  return placement.space == DrawPlacement::Space::World && camera.layers.Has(placement.layer);
}

std::vector<Item> ItemsInView(const Camera& camera, const View& view, const DrawListQueue& lists) {
  // Measured along the view direction, not in a straight line, so things side by side at one depth
  // tie.
  const auto distance = [&](Vec3 point) { return glm::dot(point - view.eye, view.direction); };
  std::vector<Item> items;
  for (Renderer* renderer : Renderer::All()) {
    const int layer = renderer->Object().Layer();
    if (!camera.layers.Has(layer) || renderer->material.color.a <= 0) continue;
    const std::optional<BoundingSphere> bounds = renderer->WorldBounds();
    if (!bounds || !camera.Sees(*bounds, layer)) continue;
    items.push_back({.renderer = renderer,
                     .bounds = *bounds,
                     .transparent = renderer->material.IsTransparent(),
                     .sorting_order = renderer->sorting_order,
                     .distance = distance(bounds->center)});
  }
  for (const DrawListQueue::Entry& entry : lists.Entries()) {
    if (!Shows(camera, entry.placement)) continue;
    items.push_back({.list = &entry,
                     .sorting_order = entry.placement.sorting_order,
                     .distance = distance(Vec3(entry.placement.transform[3]))});
  }
  // Solid things come first because false sorts before true. Among transparent ones of equal
  // order, distances 5 and 9 become -5 and -9, so the one at 9 is drawn first. The stable sort
  // leaves full ties as gathered: renderers, then lists by submission.
  std::ranges::stable_sort(items, {}, &Item::Order);
  return items;
}

Vec3 Radiance(const Light& light) { return Vec3(light.color.r, light.color.g, light.color.b) * light.intensity; }

// Call it only for an item with a renderer. An unlit material gets the default lighting without a
// search.
Lighting LightingFor(const Item& item, const Camera& camera) {
  if (!item.renderer->material.lit) return {};
  const auto distance = [&](const Light* light) {
    return Distance(light->GetTransform().Position(), item.bounds.center);
  };
  const Light* sun = nullptr;
  std::vector<const Light*> lamps;
  for (const Light* light : Light::All()) {
    if (!light->layers.Has(item.renderer->Object().Layer())) continue;
    if (light->type == LightType::Directional) {
      // The strongest directional light wins; among equals the earlier one stays.
      if (!sun || light->intensity > sun->intensity) sun = light;
    } else if (light->range > 0 && distance(light) < light->range + item.bounds.radius) {
      lamps.push_back(light);
    }
  }
  // Nearest first, so that the cut to `kMaxLamps` below drops the farthest lamps.
  std::ranges::stable_sort(lamps, {}, distance);

  Lighting lighting{
      .to_sun = sun ? -sun->GetTransform().Forward() : camera.GetTransform().Rotation() * Normalized(kOverShoulder),
      .sun_color = sun ? Radiance(*sun) : Vec3(1),
      .lamp_count = std::min<int>(lamps.size(), Lighting::kMaxLamps),
  };
  for (int i = 0; i < lighting.lamp_count; ++i) {
    lighting.lamps[i] = Vec4(lamps[i]->GetTransform().Position(), lamps[i]->range);
    lighting.lamp_colors[i] = Radiance(*lamps[i]);
  }
  return lighting;
}

}  // namespace

FrameRenderer::FrameRenderer(Window& window)
    : window_(window), device_(std::make_unique<GraphicsDevice>(/*smooth_in_software=*/!window.IsVisible())) {}

// Defined here because deleting the device needs the full `GraphicsDevice` type.
FrameRenderer::~FrameRenderer() = default;

FrameRenderer& FrameRenderer::Offscreen() {
  // Statics are destroyed in reverse order, so the window and its context outlast the renderer
  // that uses them.
  static Window window(Window::Mode::Offscreen, "");
  static FrameRenderer renderer(window);
  return renderer;
}

void FrameRenderer::Draw() {
  DrawListQueue lists;
  DrawListQueue::OnCollect().Raise(lists);
  device_->draw_calls = 0;

  // A copy, since sorting the shared list would lose the order of enabling, which the stable sort
  // keeps for equal depths.
  std::vector<Camera*> cameras = Camera::All();
  std::ranges::stable_sort(cameras, {}, &Camera::depth);
  std::vector<RenderTexture*> targets;
  for (const Camera* camera : cameras) {
    RenderTexture* texture = camera->target_texture.Get();
    // Several cameras may share a texture; it is begun once and they all draw within that pass.
    if (texture && std::ranges::find(targets, texture) == targets.end()) targets.push_back(texture);
  }
  targets.push_back(nullptr);  // The screen comes last, as it may show the textures.

  for (RenderTexture* target : targets) {
    device_->BeginTarget(target);
    const auto draw_cameras = [&](bool over_ui) {
      for (const Camera* camera : cameras) {
        // `over_ui` counts on the screen alone. A camera with a texture draws in the first pass
        // whatever its flag, as no second pass follows there.
        if (camera->target_texture.Get() == target && (target || camera->over_ui == over_ui))
          DrawCamera(*camera, lists);
      }
    };
    draw_cameras(false);
    if (!target) {
      DrawOverlays(lists, DrawPlacement::Space::Overlay);
      draw_cameras(true);
      DrawOverlays(lists, DrawPlacement::Space::Topmost);
    }
    device_->EndTarget();
  }
}

void FrameRenderer::DrawCamera(const Camera& camera, const DrawListQueue& lists) {
  const View view{
      .area = camera.PixelRect(),
      .to_clip = camera.ProjectionMatrix() * camera.ViewMatrix(),
      .eye = camera.GetTransform().Position(),
      .direction = camera.GetTransform().Forward(),
      .fog = camera.fog,
  };
  // Comes before the clearing and the drawing, which work in the view that is set.
  device_->SetView(view);
  if (camera.clear == CameraClear::Color) device_->Clear(camera.background);
  if (camera.clear == CameraClear::Depth) device_->Clear(std::nullopt);

  for (const Item& item : ItemsInView(camera, view, lists)) {
    if (item.renderer) {
      device_->Draw(item.renderer->GeometryFor(camera), item.renderer->material, LightingFor(item, camera));
    } else {
      const DrawPlacement& placement = item.list->placement;
      // Only lists in `World` space are tested against depth, so those tied to this camera show
      // over solid things.
      device_->Draw(*item.list->list, placement.transform, placement.space == DrawPlacement::Space::World);
    }
  }
}

void FrameRenderer::DrawOverlays(const DrawListQueue& lists, DrawPlacement::Space space) {
  std::vector<DrawListQueue::Entry> overlays = lists.Entries();
  std::erase_if(overlays, [&](const auto& entry) { return entry.placement.space != space; });
  std::ranges::stable_sort(overlays, {}, [](const auto& entry) { return entry.placement.sorting_order; });

  const Vec2 size = screen::Size();
  // One unit is one pixel, with the origin at the bottom left, to match the overlay transforms.
  device_->SetView(
      {.area = {{0, 0}, size}, .to_clip = glm::orthoLH_NO(0.0f, size.x, 0.0f, size.y, -kOverlayDepth, kOverlayDepth)});
  for (const auto& overlay : overlays) device_->Draw(*overlay.list, overlay.placement.transform, /*depth_test=*/false);
}

// Draws nothing itself, so `Draw` has to come first.
void FrameRenderer::Present() {
  device_->Present(window_.ScreenArea());
  window_.SwapBuffers();
}

Bitmap FrameRenderer::Capture() {
  Draw();
  return device_->ReadScreen();
}

int FrameRenderer::DrawCalls() const { return device_->draw_calls; }

}  // namespace tavu
