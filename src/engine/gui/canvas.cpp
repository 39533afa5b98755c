#include "engine/gui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflect.h"
#include "engine/gui/canvas_geometry.h"
#include "engine/gui/events.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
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

TAVU_REFLECT(Canvas, RectComponent, mode, sortingOrder, camera);

Canvas::Canvas() : geometry_(std::make_unique<CanvasGeometry>()) {}

Canvas::~Canvas() = default;

std::vector<Handle<Canvas>> Canvas::AllInOrder() {
  std::vector<Handle<Canvas>> canvases = EnabledCanvases();
  std::ranges::stable_sort(canvases, {}, [](const Handle<Canvas>& canvas) { return canvas->sortingOrder; });
  return canvases;
}

Handle<Canvas> Canvas::RootOf(const SceneObject& object) {
  const auto canvases = object.GetComponentsInParent<Canvas>(Inactive::Include);
  return canvases.empty() ? nullptr : canvases.back();
}

float Canvas::ScaleFactor() const {
  const Handle<Canvas> root = RootOf(Object());
  const Handle<CanvasScaler> scaler = root->GetComponent<CanvasScaler>();
  return scaler && root->mode == CanvasMode::Screen ? scaler->ScaleFactorFor(screen::Size()) : 1;
}

Vec2 Canvas::WorldToScreen(Vec3 worldPoint) { return screen::Size() / 2.0f + Vec2(worldPoint) * PixelsPerWorldUnit(); }

Vec3 Canvas::ScreenToWorld(Vec2 screenPoint) {
  return Vec3((screenPoint - screen::Size() / 2.0f) / PixelsPerWorldUnit(), 0);
}

void Canvas::FitToScreen() {
  if (mode != CanvasMode::Screen || RootOf(Object()) != this) return;
  const float factor = ScaleFactor();
  GetRect().SetSize(screen::Size() / factor);
  // Setting an unchanged placement would still count as a change.
  Transform& transform = GetTransform();
  const Vec3 scale(factor / PixelsPerWorldUnit());
  if (transform.LocalScale() != scale) transform.SetLocalScale(scale);
  if (!Approximately(Length(transform.Position()) + 1, 1)) transform.SetPosition(Vec3(0));
}

const CanvasGeometry& Canvas::Geometry() {
  FitToScreen();
  if (geometry_->Update(Object(), ScaleFactor(), RootOf(Object())->mode == CanvasMode::Screen)) ++rebuildCount_;
  return *geometry_;
}

void Canvas::Submit() {
  const DrawList& list = Geometry().List();
  const Handle<Canvas> root = RootOf(Object());
  DrawPlacement placement{.transform = GetTransform().LocalToWorld(),
                          .camera = root->camera,
                          .layer = Object().Layer(),
                          .sorting_order = sortingOrder};
  if (root->mode == CanvasMode::World) {
    placement.space = DrawPlacement::Space::World;
  } else if (root->camera) {
    placement.space = DrawPlacement::Space::Camera;
  } else {
    Mat4 worldToScreen(PixelsPerWorldUnit());
    worldToScreen[2][2] = 0;
    worldToScreen[3] = Vec4(screen::Size() / 2.0f, 0, 1);
    placement.transform = worldToScreen * placement.transform;
  }
  renderer::Submit(list, placement);
}

void Canvas::OnEnabled() {
  EnabledCanvases().emplace_back(this);
  FitToScreen();
}

void Canvas::OnDisabled() { std::erase(EnabledCanvases(), Handle<Canvas>(this)); }

TAVU_REFLECT(CanvasScaler, Component, scaleMode, referenceResolution, screenMatchMode, match);

float CanvasScaler::ScaleFactorFor(Vec2 screenSize) const {
  if (scaleMode == ScaleMode::ConstantPixelSize) return 1;
  const Vec2 ratio = screenSize / referenceResolution;
  if (screenMatchMode == ScreenMatchMode::Expand) return std::min(ratio.x, ratio.y);
  return std::pow(ratio.x, 1 - match) * std::pow(ratio.y, match);
}

Handle<Canvas> CreateScreenCanvas(std::string name, int sortingOrder) {
  if (!World::FindComponent<EventSystem>(Inactive::Include)) {
    SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
  }
  const Handle<SceneObject> object = SceneObject::Create(std::move(name));
  object->SetLayer(Layers::kUI);
  object->AddComponent<CanvasScaler>();
  const Handle<Canvas> canvas = object->AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  return canvas;
}

}  // namespace tavu::gui
