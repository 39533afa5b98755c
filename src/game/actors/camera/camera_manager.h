#pragma once

#include "engine/core/enum_names.h"
#include "game/actors/camera/camera_character.h"
#include "game/actors/camera/camera_setup.h"
#include "game/actors/camera/shake.h"

namespace tavu {

class AudioListener;
class Light;
struct Material;
enum class GameModeType;

TAVU_ENUM(CameraMode, None, Normal, Maze, MazeBattle, EliteFight, WorldBoss, Test);

/// The clouds that the travel module draws over a change of level.
enum class TravelEffect { Arrive, NextLevel, Rebirth };

/// The battle camera rig, with its presets, light and audio listener. It is made from the prefab "CameraManager" and
/// lasts for the whole run. Any part of it may be missing.
class CameraManager : public Component {
  TAVU_REFLECTED(CameraManager);

  static CameraManager& Instance();
  /// Without making one.
  static Handle<CameraManager> Existing();

  Handle<CameraCharacter> MainCamera();
  Handle<ScreenShake> Shaker();
  /// Whether the main camera exists and draws.
  bool IsMainCameraEnabled();

  CameraMode CurrentMode() const { return currentMode_; }
  /// `SetupCamera`, unless it is the current mode.
  void SetCurrentMode(CameraMode mode);
  /// The maze and elite modes also choose the target. `None` keeps the preset.
  void SetupCamera(CameraMode camMode);
  void SetupCameraByGameMode(GameModeType gameMode);
  void UpdateCameraSetup() { SetupCamera(currentMode_); }
  const CameraSetup& CurrentSetup() const { return this->*currentSetup_; }
  float DistanceToTarget() const { return CurrentSetup().GetDistanceToTarget(); }
  float DistanceToTargetMax() const { return CurrentSetup().GetDistanceToTargetMax(); }
  void UpdateCameraFOV();

  /// Follows the target, starting at its place.
  void Teleport(Handle<SceneObject> target);
  void ShakeCamera(SHAKEMODE mode = SHAKEMODE::PERLIN_SHAKE, float duration = 0.3f, float speed = 30,
                   float magnitude = 0.8f);
  /// Switches the view, and with `audio` the listener. Switching it off also sets the game speed to 1.
  void SetActive(bool flag, bool audio);
  /// Moves the picture up by that share of the screen.
  void SetViewportOffset(float y);
  /// `material` is the stage's own water, if it has one.
  void UseWaterEffect(bool flag, const Material* material = nullptr);

  CameraSetup TestSetup;
  CameraSetup EliteFightSetup;
  CameraSetup NormalSetup;
  CameraSetup MazeSetup;
  CameraSetup MazeBattleSetup;
  CameraSetup WorldBossSetup;

  Handle<Camera> hudCamera;
  Handle<Camera> fxCamera;
  /// Draws flying coins over the UI.
  Handle<Camera> spwanCamera;
  Handle<Light> MainLight;
  Handle<AudioListener> audioListener;
  Handle<SceneObject> WaterEffect;
  /// Applies the preset's field of view and clip distances every frame, for tuning.
  bool DebugCameraSetup = false;

  /// What the camera follows.
  Handle<SceneObject> Target;
  /// The maze mode keeps this at its room's camera target.
  Handle<SceneObject> MazeCameraTarget;
  /// The light and the fog have yet to catch up with the zoom.
  bool UpdateLightPos = false;

  Signal<> OnShakeEnd;
  /// The view is on again, so the game mode should apply its speed step.
  Signal<> OnActivated;
  Signal<TravelEffect> OnTravel;

 protected:
  void OnCreated() override;

 private:
  void Update() override;
  void UpdateZoom(CameraCharacter& camera);
  void UpdateLight(const CameraCharacter& camera);
  /// The main, HUD and effect cameras that exist.
  std::vector<Handle<Camera>> ViewCameras();

  Handle<CameraCharacter> mainCamera_;
  Handle<ScreenShake> shaker_;
  CameraMode currentMode_ = CameraMode::None;
  CameraSetup CameraManager::* currentSetup_ = &CameraManager::NormalSetup;
  Vec3 lightOrigin_{0, 0, 0};
  Vec3 lightVelocity_{0, 0, 0};
};

}  // namespace tavu
