/*
 * Picks the preset for a camera mode and passes it on to the rig, the view cameras, the light and
 * the fog. `SetupCamera` does this at once for the rotation, the clip distances and the field of
 * view, and raises flags for the slower rest. The frame's update then places the listener, reads
 * the pinch zoom and lets the light catch up. `MainCamera` and `Shaker` look up their parts when
 * first needed, so methods call them before using the members behind them.
 */
#include "game/actors/camera/camera_manager.h"

#include "engine/audio/audio.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/scene/prefab.h"
#include "engine/scene/singleton.h"
#include "game/actors/actor_manager.h"
#include "game/actors/camera/game_scene_manager.h"
#include "game/modes/game_mode_base.h"
#include "shell/game_manager.h"

namespace tavu {
namespace {

constexpr std::string_view kName = "CameraManager";
constexpr float kLightSettledDistance = 1e-7f;

/// By how many pixels two fingers came closer in this frame.
float Pinch() {
  const std::vector<Touch>& touches = input::Touches();
  // Taking each finger's delta off its position gives where it was a frame ago. Fingers that were
  // 300 pixels apart and are now 280 apart give 20, and spreading them gives a negative number.
  if (touches.size() != 2) return 0;
  const Touch &first = touches[0], &second = touches[1];
  return Distance(first.position - first.delta, second.position - second.delta) -
         Distance(first.position, second.position);
}

}  // namespace

TAVU_REFLECT(CameraManager, Component, TestSetup, EliteFightSetup, NormalSetup, MazeSetup, MazeBattleSetup,
             WorldBossSetup, mainCamera_, hudCamera, fxCamera, spwanCamera, MainLight, audioListener, WaterEffect,
             DebugCameraSetup);

CameraManager& CameraManager::Instance() {
  if (!Singleton<CameraManager>::Find()) {
    // The prefab's manager registers itself in `OnCreated`, so the call below finds it. A bare
    // component is made only if the prefab gives none.
    if (const Handle<SceneObject> rig = LoadTemplate(kName)) Instantiate(rig);
  }
  return Singleton<CameraManager>::FindOrCreate(kName);
}

Handle<CameraManager> CameraManager::Existing() { return Singleton<CameraManager>::Registered(); }

void CameraManager::OnCreated() {
  // Not left to the start, which would undo a mode that the first caller has set.
  Singleton<CameraManager>::Register(*this);
  Object().KeepAcrossScenes();
  if (!audioListener) audioListener = GetComponentInChildren<AudioListener>();
  // Kept from before any zoom, since each goal of the light is counted from here. Counting from
  // its present place would add the offsets up.
  if (MainLight) lightOrigin_ = MainLight->GetTransform().LocalPosition();
  SetupCamera(CameraMode::Normal);
}

Handle<CameraCharacter> CameraManager::MainCamera() {
  if (!mainCamera_) mainCamera_ = World::FindComponent<CameraCharacter>();
  return mainCamera_;
}

Handle<ScreenShake> CameraManager::Shaker() {
  if (!shaker_ && MainCamera()) {
    shaker_ = mainCamera_->Object().GetOrAddComponent<ScreenShake>();
    // Added only when a shaker is first taken up, so one shake's end is passed on once.
    shaker_->OnShakeEnd.Add(this, [this] { OnShakeEnd.Raise(); });
  }
  return shaker_;
}

bool CameraManager::IsMainCameraEnabled() {
  return MainCamera() && mainCamera_->mainCamera && mainCamera_->mainCamera->Enabled();
}

std::vector<Handle<Camera>> CameraManager::ViewCameras() {
  // `spwanCamera` is left out on purpose of this list, so the field of view, the viewport and the
  // switching of the view don't touch it.
  std::vector cameras{MainCamera() ? mainCamera_->mainCamera : Handle<Camera>(), hudCamera, fxCamera};
  std::erase(cameras, Handle<Camera>());
  return cameras;
}

void CameraManager::SetCurrentMode(CameraMode mode) {
  if (mode != currentMode_) SetupCamera(mode);
}

void CameraManager::SetupCamera(CameraMode camMode) {
  switch (camMode) {
    case CameraMode::None:
      break;
    case CameraMode::Normal:
      currentSetup_ = &CameraManager::NormalSetup;
      break;
    case CameraMode::Maze:
    case CameraMode::MazeBattle:
      currentSetup_ = camMode == CameraMode::Maze ? &CameraManager::MazeSetup : &CameraManager::MazeBattleSetup;
      // Without a room target the camera keeps following what it had.
      if (MazeCameraTarget) Target = MazeCameraTarget;
      break;
    case CameraMode::EliteFight:
      currentSetup_ = &CameraManager::EliteFightSetup;
      Target = ActorManager::Instance().GetBattleCameraTarget();
      break;
    case CameraMode::WorldBoss:
      currentSetup_ = &CameraManager::WorldBossSetup;
      break;
    case CameraMode::Test:
      currentSetup_ = &CameraManager::TestSetup;
      break;
  }
  currentMode_ = camMode;
  // Without a rig the mode and its preset are still recorded, and `UpdateCameraSetup` can apply
  // them once there is one.
  if (!MainCamera()) return;
  // The rig gets the address of the manager's own preset and not a copy, so a value changed there
  // later also holds for the rig.
  mainCamera_->currentSetup = {&(this->*currentSetup_), CurrentLifetime()};
  mainCamera_->GetTransform().SetRotation(CurrentSetup().Rotation());
  if (mainCamera_->mainCamera) CurrentSetup().SetupCameraClipDistanceByLayer(*mainCamera_->mainCamera);
  UpdateCameraFOV();
  // The light doesn't jump to the new preset's offset. This flag has `Update` ease it there over
  // the next frames.
  UpdateLightPos = true;
  GameSceneManager::Instance().UpdateFog = true;
}

void CameraManager::SetupCameraByGameMode(GameModeType gameMode) {
  switch (gameMode) {
    case GameModeType::MazeAdventure:
      return SetupCamera(CameraMode::Maze);
    case GameModeType::EliteFight:
      return SetupCamera(CameraMode::EliteFight);
    case GameModeType::WorldBoss:
      return SetupCamera(CameraMode::WorldBoss);
    // Any mode without a preset of its own, `None` included, gets the normal view.
    default:
      return SetupCamera(CameraMode::Normal);
  }
}

void CameraManager::UpdateCameraFOV() {
  for (const Handle<Camera>& camera : ViewCameras()) camera->field_of_view = CurrentSetup().fov;
}

void CameraManager::Teleport(Handle<SceneObject> target) {
  Target = target;
  // Jumps there at once, as smoothed following would sweep the view across the ground between.
  if (MainCamera()) mainCamera_->TeleportFollowTarget(target);
}

void CameraManager::ShakeCamera(SHAKEMODE mode, float duration, float speed, float magnitude) {
  if (Shaker()) shaker_->PlayShake(mode, duration, speed, magnitude);
}

void CameraManager::SetActive(bool flag, bool audio) {
  // This also switches the rig's own `Listener` object, whatever `audio` says. That flag governs
  // only `audioListener`.
  if (MainCamera()) mainCamera_->EnableCamera(flag);
  if (Shaker()) shaker_->SetEnabled(flag);
  for (const Handle<Camera>& camera : ViewCameras()) camera->SetEnabled(flag);
  if (audio && audioListener) audioListener->Object().SetActive(flag);
  if (flag) {
    OnActivated.Raise();
  } else {
    GameManager::SetGameSpeed(1);
  }
}

void CameraManager::SetViewportOffset(float y) {
  // The viewport keeps its full size and is only shifted: 0.25 makes it run from 0.25 to 1.25, so
  // a quarter of the picture lies off the screen.
  for (const Handle<Camera>& camera : ViewCameras()) camera->viewport = {{0, y}, {1, y + 1}};
}

void CameraManager::UseWaterEffect(bool flag, const Material* material) {
  if (!WaterEffect) return;
  WaterEffect->SetActive(flag);
  const Handle<MeshRenderer> renderer = WaterEffect->GetComponentInChildren<MeshRenderer>();
  if (flag && material && renderer) renderer->material = *material;
}

void CameraManager::Update() {
  if (Target && audioListener) {
    const CameraSetup& setup = CurrentSetup();
    const Vec3 offset(setup.listenerDistanceX, setup.listenerDistance, setup.listenerDistanceZ);
    // The target's height is dropped, so the listener stays level when the target leaves the
    // ground. This comes before the test for a rig, which it doesn't need.
    audioListener->GetTransform().SetPosition(Flattened(Target->GetTransform().Position()) + offset);
  }
  // Tests the member and not `MainCamera()`, which would search the world in every frame without a
  // rig.
  if (!mainCamera_) return;
  UpdateZoom(*mainCamera_);
  if (UpdateLightPos && MainLight) UpdateLight(*mainCamera_);
}

void CameraManager::UpdateZoom(CameraCharacter& camera) {
  const float change = Pinch() * CurrentSetup().pinchZoomSpeed;
  if (change == 0) return;
  // At a speed of 0.01 a pinch of 20 pixels takes the rate from 0.5 to 0.7, so closing the fingers
  // zooms out. The rig reads the rate the next time it works out its distance.
  camera.ZoomRate = Clamp01(camera.ZoomRate + change);
  UpdateLightPos = true;
}

void CameraManager::UpdateLight(const CameraCharacter& camera) {
  // Lifts the preset's maximum to its base distance before the offset is worked out: with a base
  // of 12, a maximum of 10 becomes 12. The preset itself is changed.
  if (DistanceToTargetMax() < DistanceToTarget()) (this->*currentSetup_).distanceToTargetMax = DistanceToTarget();
  const float offset = CurrentSetup().ZoomOffset(camera.ZoomRate);
  // The fog takes the whole offset in each of these frames, while the light eases towards it.
  GameSceneManager::Instance().SetFogOffset(offset);
  const Vec3 goal = lightOrigin_ + kForward * offset;
  Transform& light = MainLight->GetTransform();
  light.SetLocalPosition(
      SmoothDamp(light.LocalPosition(), goal, lightVelocity_, CurrentSetup().dampStanding, Time::Delta()));
  // Ends the work of each frame until a pinch or a new preset raises the flag again.
  if (Distance(light.LocalPosition(), goal) < kLightSettledDistance) UpdateLightPos = false;
}

}  // namespace tavu
