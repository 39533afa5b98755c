#include "tests/playtest/showcase.h"

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/gui/canvas.h"
#include "engine/gui/rect_transform.h"
#include "engine/gui/slider.h"
#include "engine/navigation/navigation.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/scene/prefab.h"

namespace tavu {
namespace {

constexpr float kTurnDegreesPerSecond = 540;
constexpr float kTopSpeed = 4;

/// Runs to its destination and back for ever, along the navigation mesh.
class ShowcaseWalker : public Component {
  TAVU_REFLECTED(ShowcaseWalker);

  Vec3 destination;
  float speed = 0;

  /// Heads for the other end of its way.
  void TurnBack() {
    std::swap(origin_, destination);
    corners_.clear();
  }

 private:
  void OnStarted() override { origin_ = GetTransform().Position(); }

  void Plan() {
    if (Navigation::FindPath(GetTransform().Position(), destination, corners_)) return;
    LogError("{} has no way to its destination", Object().Path());
    SetEnabled(false);
  }

  void Update() override {
    if (corners_.empty()) return Plan();
    Transform& transform = GetTransform();
    const Vec3 corner = corners_.front();
    const Quat heading = LookRotation(corner - transform.Position());
    transform.SetRotation(RotateTowards(transform.Rotation(), heading, kTurnDegreesPerSecond * Time::Delta()));
    transform.SetPosition(MoveTowards(transform.Position(), corner, speed * Time::Delta()));
    if (transform.Position() == corner) corners_.erase(corners_.begin());
    if (corners_.empty()) TurnBack();
  }

  Vec3 origin_;
  std::vector<Vec3> corners_;
};

TAVU_REFLECT(ShowcaseWalker, Component, destination);

/// Opens the dialog, whose slider and button steer the walker.
class ShowcaseDialog : public Component {
  TAVU_REFLECTED(ShowcaseDialog);

  Handle<ShowcaseWalker> walker;
  Handle<Camera> preview_camera;

 private:
  template <class T>
  Handle<T> Widget(std::string_view name) const {
    return dialog_->FindInTree(name)->GetComponent<T>();
  }

  void OnStarted() override {
    dialog_ = Instantiate(LoadTemplate("UI_Showcase"), &gui::CreateScreenCanvas("ShowcaseCanvas")->Object());

    const auto slider = Widget<gui::Slider>("Slider");
    slider->on_value_changed.Add(this, &ShowcaseDialog::SetPace);
    SetPace(slider->Value());
    Widget<gui::Button>("Btn_Go")->on_click.Add(walker.Get(), &ShowcaseWalker::TurnBack);
    Widget<gui::Button>("Btn_Close")->on_click.Add(this, &ShowcaseDialog::Close);

    const glm::ivec2 size = Widget<gui::RectTransform>("Preview")->Size();
    preview_camera->target_texture = MakeRef<RenderTexture>(size.x, size.y);
    preview_camera->SetEnabled(true);
    Widget<gui::RawImage>("Preview")->SetTexture(preview_camera->target_texture);
  }

  void SetPace(float share) { walker->speed = share * kTopSpeed; }

  void Close() {
    dialog_->Destroy();
    preview_camera->SetEnabled(false);
  }

  Handle<SceneObject> dialog_;
};

TAVU_REFLECT(ShowcaseDialog, Component, walker, preview_camera);

}  // namespace

void RegisterShowcase() { RegisterTypes<ShowcaseWalker, ShowcaseDialog>(); }

}  // namespace tavu
