/*
 * Renders one frame of an object into a 32 by 32 texture with a camera that is otherwise switched
 * off. Each request replaces the one before it, and the snapshot routine aims the camera, waits a
 * frame and releases it.
 */
#include "shell/asset_gpu_loader.h"

#include "engine/core/reflect.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"

namespace tavu {
namespace {

constexpr int kTextureSize = 32;
constexpr float kCameraHeight = 0.5f;

}  // namespace

TAVU_REFLECT(AssetGPULoader, Component, activeCamera);

void AssetGPULoader::OnCreated() {
  target_ = MakeRef<RenderTexture>(kTextureSize, kTextureSize);
  activeCamera->SetEnabled(false);
}

void AssetGPULoader::PreLoadObject(const SceneObject& object) {
  // A snapshot stopped halfway leaves the camera on; the new one aims it afresh and switches it
  // off after its own frame.
  StopAllRoutines();
  StartRoutine(SnapshotObject(object.GetTransform().Position()));
}

Routine AssetGPULoader::SnapshotObject(Vec3 position) {
  activeCamera->GetTransform().SetPosition(position + kUp * kCameraHeight);
  // The camera looks straight down, parallel to the usual up vector, so the forward direction
  // serves as up.
  activeCamera->GetTransform().LookAt(position, kForward);
  activeCamera->target_texture = target_;
  activeCamera->SetEnabled(true);
  co_await NextFrame();
  activeCamera->SetEnabled(false);
  activeCamera->target_texture = nullptr;
}

}  // namespace tavu
