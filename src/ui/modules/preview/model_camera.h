#pragma once

#include "engine/scene/component.h"
#include "ui/framework/ui_preview.h"

namespace tavu {

class Camera;
class ModelUI;
enum class ClipType2;

/// An orthographic camera with its own texture, far above the world, that shows the model of a `ModelData` row.
class ModelUICamera_New final : public Component, public IModelCamera {
 public:
  /// It outlasts scenes, until `OnEnd`.
  static Handle<ModelUICamera_New> Create(int modelID);

  /// Shows the texture in the image, at the image's size.
  void SetHolder(Handle<gui::RawImage> image) override;
  void SetModel(int modelID);
  /// Half the height of the view.
  float CameraSize() const { return cameraSize_; }
  void SetCameraSize(float size);
  void DoRotate(float rotY);
  /// Waits for the model first, though not for ever.
  void DoAnimation(ClipType2 clip, float delay);
  void LoadVFX(Handle<SceneObject> effect, float delay);
  /// Where the model stands: half way to the far plane, and that share of the view's half height below its middle.
  Vec3 GetPosition(float yBias) const;

  void Release() override;
  void OnEnd() override;
  void SetActive(bool isActive) override;
  // It shows only its configured model, and ignores the pointer.
  Handle<SceneObject> CreateModel(const AnyValue&, Ref<RenderTexture>) override { return {}; }
  Handle<SceneObject> CreateModelByID(int, Ref<RenderTexture>) override { return {}; }
  void TriggerAnimation() override {}
  void RotateActor(float, bool) override {}
  /// These two throw.
  void RemoveSideObjects() override;
  Handle<SceneObject> AddSideModelByID(int id) override;

 private:
  void OnCreated() override;
  void OnDestroyed() override { Release(); }
  void OnInitModel();
  Routine PlayWhenReady(ClipType2 clip, float delay);

  Handle<ModelUI> model_;
  Handle<Camera> camera_;
  Ref<RenderTexture> texture_;
  Handle<gui::RawImage> holder_;
  float cameraSize_ = 8;
  bool inited_ = false;
};

}  // namespace tavu
