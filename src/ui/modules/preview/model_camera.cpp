/*
 * Films one model with an orthographic camera that draws into a texture of its own. Create builds
 * the rig, and OnCreated makes the holder, the texture and the camera. SetModel then hands a copy
 * of the row's template to the ModelUI, which raises OnInitDone. On that signal OnInitModel frames
 * the model by its row and sets inited_, the flag that PlayWhenReady waits for.
 */
#include "ui/modules/preview/model_camera.h"

#include <stdexcept>

#include "engine/core/time.h"
#include "engine/gui/image.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/scene/prefab.h"
#include "ui/modules/preview/model_config.h"

namespace tavu {
namespace {

constexpr float kFirstRigHeight = 1000;
constexpr float kRigSpacing = 30;
constexpr float kClipFar = 30;
constexpr float kCameraDepth = -100;
constexpr Vec2 kTextureSize{250, 400};
constexpr float kFootBias = 0.8f;
/// The ids -1 and -2 get a wider view.
constexpr float kWideMargin = 0.6f;
constexpr float kWideFootBias = 0.7f;
constexpr float kLongestWait = 20;

[[noreturn]] void RefuseSideModels() { throw std::logic_error("a model camera has no side models"); }

}  // namespace

Handle<ModelUICamera_New> ModelUICamera_New::Create(int modelID) {
  static int count = 0;
  const Handle<SceneObject> object = SceneObject::Create("ModelUICamera_New");
  object->KeepAcrossScenes();
  object->SetLayer(Layers::Find("ModelUI"));
  // Rigs share a layer, so distance keeps one model out of another's view: the first stands at
  // height 1000, the second at 1030. The count never goes down, so no height is used twice.
  object->GetTransform().SetPosition(kUp * (kFirstRigHeight + kRigSpacing * static_cast<float>(count++)));
  const Handle<ModelUICamera_New> rig = object->AddComponent<ModelUICamera_New>();
  rig->SetModel(modelID);
  return rig;
}

void ModelUICamera_New::OnCreated() {
  model_ = SceneObject::Create("Model_Holder", &Object())->AddComponent<ModelUI>();
  model_->GetTransform().SetLocalPosition(GetPosition(kFootBias));
  // Must be in place before SetModel, which raises the signal while it runs.
  model_->OnInitDone.Add(this, &ModelUICamera_New::OnInitModel);

  texture_ = UIPreview::CreateTexture(kTextureSize);
  camera_ = Object().AddComponent<Camera>();
  camera_->background = {0.7f, 0.7f, 0.7f, 0};
  camera_->layers.bits = Layers::Mask(Object().Layer());
  camera_->orthographic = true;
  camera_->orthographic_size = cameraSize_;
  camera_->far_clip = kClipFar;
  camera_->depth = kCameraDepth;
  camera_->fog = false;
  camera_->target_texture = texture_;
}

Vec3 ModelUICamera_New::GetPosition(float yBias) const { return {0, -cameraSize_ * yBias, kClipFar / 2}; }

void ModelUICamera_New::SetHolder(Handle<gui::RawImage> image) {
  if (!image) return;
  image->SetTexture(texture_);
  if (std::exchange(holder_, image) == image) return;
  const Vec2 size = image->GetRect().Size();
  texture_->Resize(static_cast<int>(size.x), static_cast<int>(size.y));
}

void ModelUICamera_New::SetModel(int modelID) {
  model_->Set(modelID);
  if (modelID == -1 || modelID == -2) {
    // cameraSize_ itself stays: at 8, the view's half height becomes 8.6 and the model stands at
    // -5.6. If a model is then loaded, OnInitModel replaces both with the row's values.
    camera_->orthographic_size = cameraSize_ + kWideMargin;
    model_->GetTransform().SetLocalPosition(GetPosition(kWideFootBias));
  }
  const Ref<ModelData> row = CD::Get<ModelData>(modelID);
  if (const Handle<SceneObject> original = row ? LoadTemplate(row->BundleName) : nullptr) {
    // This also clears the effects from LoadVFX, which hang on the same holder.
    model_->Object().DestroyChildren();
    model_->InitModel(Instantiate(original));
  }
}

void ModelUICamera_New::OnInitModel() {
  if (const Ref<ModelData> row = CD::Get<ModelData>(model_->ModelID())) {
    Transform& holder = model_->GetTransform();
    holder.SetLocalPosition({row->XOffset, row->YOffset, holder.LocalPosition().z});
    holder.SetLocalEulerAngles({0, row->YRotation, 0});
    SetCameraSize(row->Scale);
  }
  inited_ = true;
}

void ModelUICamera_New::SetCameraSize(float size) { camera_->orthographic_size = cameraSize_ = size; }

void ModelUICamera_New::DoRotate(float rotY) { model_->GetTransform().Rotate({0, rotY, 0}); }

void ModelUICamera_New::DoAnimation(ClipType2 clip, float delay) { StartRoutine(PlayWhenReady(clip, delay)); }

Routine ModelUICamera_New::PlayWhenReady(ClipType2 clip, float delay) {
  // After 20 seconds it goes on regardless; ModelUI::DoAnimation then does nothing if no clip
  // group was found.
  for (float waited = 0; !inited_ && waited < kLongestWait; waited += Time::RealDelta()) co_await NextFrame();
  if (delay > 0) co_await WaitSeconds(delay);
  model_->DoAnimation(clip);
}

void ModelUICamera_New::LoadVFX(Handle<SceneObject> effect, float delay) {
  CallLater(delay, [this, effect] {
    const Handle<SceneObject> copy = Instantiate(effect, &model_->Object());
    copy->GetTransform().SetLocalPosition(Vec3(0));
    copy->GetTransform().SetLocalEulerAngles(Vec3(0));
    // The camera draws only this layer, so an effect left on another would not show.
    copy->SetLayerRecursively(Object().Layer());
  });
}

// OnEnd calls this and then destroys the object, whose OnDestroyed calls it again, so each step
// must bear repeating.
void ModelUICamera_New::Release() {
  model_->OnInitDone.RemoveAll(this);
  holder_ = nullptr;
  texture_->Release();
}

void ModelUICamera_New::OnEnd() {
  Release();
  Object().Destroy();
}

void ModelUICamera_New::SetActive(bool isActive) { Object().SetActive(isActive); }

void ModelUICamera_New::RemoveSideObjects() { RefuseSideModels(); }

Handle<SceneObject> ModelUICamera_New::AddSideModelByID(int) { RefuseSideModels(); }

}  // namespace tavu
