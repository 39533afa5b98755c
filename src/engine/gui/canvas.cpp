/*
 * Keeps the list of enabled canvases, fits screen canvases to the screen and hands their geometry
 * to the renderer. `Submit` calls `Geometry`, which first runs `FitToScreen` and then lets
 * `CanvasGeometry` rebuild if something changed. Mode, camera and scale come from the root canvas,
 * while a nested canvas keeps its own layer, sorting order and geometry.
 */
#include "engine/gui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflect.h"
#include "engine/core/small_sort.h"
#include "engine/gui/canvas_geometry.h"
#include "engine/gui/events.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"

namespace tavu::gui {
namespace {

std::vector<Handle<Canvas>>& EnabledCanvases() {
  static std::vector<Handle<Canvas>> canvases;
  return canvases;
}

float PixelsPerWorldUnit() { return screen::Size().y / (2 * Canvas::kViewHalfHeight); }

}  // namespace

TAVU_REFLECT(Canvas, RectComponent, mode, sorting_order, camera);

Canvas::Canvas() : geometry_(std::make_unique<CanvasGeometry>()) {}

Canvas::~Canvas() = default;

std::vector<Handle<Canvas>> Canvas::AllInOrder() {
  std::vector<Handle<Canvas>> canvases;
  AllInOrder(canvases);
  return canvases;
}

void Canvas::AllInOrder(std::vector<Handle<Canvas>>& into) {
  // `assign` reuses the caller's storage. Canvases of equal order stay in the order in which they
  // were enabled.
  into.assign(EnabledCanvases().begin(), EnabledCanvases().end());
  StableSortSmall(into, [](const Handle<Canvas>& canvas) { return canvas->sorting_order; });
}

// The last canvas of the outermost object that has one. Walked by hand rather than listed, since every canvas asks
// this several times a frame.
Handle<Canvas> Canvas::RootOf(const SceneObject& object) {
  Canvas* root = nullptr;
  for (const SceneObject* each = &object; each; each = each->Parent().Get()) {
    for (const Ref<Component>& component : each->ComponentList()) {
      if (auto* canvas = dynamic_cast<Canvas*>(component.Get())) root = canvas;
    }
  }
  return root;
}

float Canvas::ScaleFactor() const {
  const Handle<Canvas> root = RootOf(Object());
  // Taken from the root, so a scaler on a nested canvas has no effect.
  const Handle<CanvasScaler> scaler = root->GetComponent<CanvasScaler>();
  return scaler && root->mode == CanvasMode::Screen ? scaler->ScaleFactorFor(screen::Size()) : 1;
}

// The world's origin is the middle of the screen and z is ignored: at 720 x 1280 the point (1, 0)
// lands on (720, 640).
Vec2 Canvas::WorldToScreen(Vec3 world_point) {
  return screen::Size() / 2.0f + Vec2(world_point) * PixelsPerWorldUnit();
}

Vec3 Canvas::ScreenToWorld(Vec2 screen_point) {
  return Vec3((screen_point - screen::Size() / 2.0f) / PixelsPerWorldUnit(), 0);
}

void Canvas::FitToScreen() {
  if (mode != CanvasMode::Screen || RootOf(Object()) != this) return;
  const float factor = ScaleFactor();
  // Size and scale cancel out to fill the view. On 1440 x 2560 with the default scaler the factor
  // is 2, the size 720 x 1280 and the scale 2 / 720.
  GetRect().SetSize(screen::Size() / factor);
  // Setting an unchanged placement would still count as a change.
  Transform& transform = GetTransform();
  const Vec3 scale(factor / PixelsPerWorldUnit());
  if (transform.LocalScale() != scale) transform.SetLocalScale(scale);
  // The 1 on both sides moves the comparison away from zero.
  if (!Approximately(Length(transform.Position()) + 1, 1)) transform.SetPosition(Vec3(0));
}

const CanvasGeometry& Canvas::Geometry() {
  // Must come first, since it may change the size and transform that `Update` reads.
  FitToScreen();
  if (geometry_->Update(Object(), ScaleFactor(), RootOf(Object())->mode == CanvasMode::Screen)) ++rebuild_count_;
  return *geometry_;
}

void Canvas::Submit(DrawListQueue& queue) {
  const DrawList& list = Geometry().List();
  const Handle<Canvas> root = RootOf(Object());
  DrawPlacement placement{.transform = GetTransform().LocalToWorld(),
                          .camera = root->camera,
                          .layer = Object().Layer(),
                          .sorting_order = sorting_order};
  if (root->mode == CanvasMode::World) {
    placement.space = DrawPlacement::Space::World;
  } else if (root->camera) {
    placement.space = DrawPlacement::Space::Camera;
  } else {
    Mat4 world_to_screen(PixelsPerWorldUnit());
    // Flattens the depth; with the translation below, the matrix does the same as `WorldToScreen`.
    world_to_screen[2][2] = 0;
    world_to_screen[3] = Vec4(screen::Size() / 2.0f, 0, 1);
    placement.transform = world_to_screen * placement.transform;
  }
  queue.Submit(list, placement);
}

void Canvas::OnEnabled() {
  EnabledCanvases().emplace_back(this);
  FitToScreen();
}

void Canvas::OnDisabled() { std::erase(EnabledCanvases(), Handle<Canvas>(this)); }

TAVU_REFLECT(CanvasScaler, Component, scale_mode, reference_resolution, screen_match_mode, match);

float CanvasScaler::ScaleFactorFor(Vec2 screen_size) const {
  if (scale_mode == ScaleMode::ConstantPixelSize) return 1;
  const Vec2 ratio = screen_size / reference_resolution;
  if (screen_match_mode == ScreenMatchMode::Expand) return std::min(ratio.x, ratio.y);
  // A weighted geometric mean: for ratios of 2 and 1, a `match` of 0 gives 2, 0.5 about 1.41 and 1
  // gives 1. `Expand` would take the smaller, 1.
  return std::pow(ratio.x, 1 - match) * std::pow(ratio.y, match);
}

Handle<Canvas> CreateScreenCanvas(std::string name, int sorting_order) {
  // Inactive ones count too, so that a switched-off event system doesn't get a second one beside
  // it.
  if (!World::FindComponent<EventSystem>(Inactive::Include)) {
    SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
  }
  const Handle<SceneObject> object = SceneObject::Create(std::move(name));
  object->SetLayer(Layers::kUI);
  // Added before the canvas, whose `OnEnabled` asks for the scale factor and looks for this
  // scaler.
  object->AddComponent<CanvasScaler>();
  const Handle<Canvas> canvas = object->AddComponent<Canvas>();
  canvas->sorting_order = sorting_order;
  return canvas;
}

}  // namespace tavu::gui
