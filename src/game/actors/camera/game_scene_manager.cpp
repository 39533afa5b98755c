/*
 * Each fixed step with a camera manager refreshes which see-through effects are enabled near the
 * camera's target and, while UpdateFog is set, smooths the scene's fog towards its base distances
 * plus the zoom offset. Loading a level fills the effect list, and the start of an unload empties
 * it. SetFogDistance replaces the base and SetFogOffset the shift; either can raise UpdateFog,
 * which GlideFog lowers once the fog settles.
 */
#include "game/actors/camera/game_scene_manager.h"

#include <cmath>
#include <utility>

#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/render/render_settings.h"
#include "engine/scene/singleton.h"
#include "game/actors/camera/camera_manager.h"
#include "game/actors/effects/transparent_effect.h"
#include "shell/level_loader.h"

namespace tavu {
namespace {

constexpr float kTransparentRange = 30;

bool IsNegligible(float value) { return std::abs(value) < 1e-7f; }

}  // namespace

TAVU_REFLECT(GameSceneManager, Component);

GameSceneManager& GameSceneManager::Instance() { return Singleton<GameSceneManager>::FindOrCreate("GameSceneManager"); }

void GameSceneManager::OnCreated() {
  if (!Singleton<GameSceneManager>::Claim(*this)) return;
  LevelLoader::Instance().OnLoadComplete.Add(this, &GameSceneManager::OnLoadLevelComplete);
  LevelLoader::Instance().OnUnloadBegin.Add(this, [this] { transparentObjects_.clear(); });
  fogStart_ = RenderSettings::Current().fog_start;
  fogEnd_ = RenderSettings::Current().fog_end;
}

void GameSceneManager::OnLoadLevelComplete() {
  transparentObjects_ = World::FindComponents<TransparentEffect>();
  updateTransparentObjects_ = true;
}

void GameSceneManager::SetFogDistance(float start, float end) {
  RenderSettings::Current().fog_start = fogStart_ = start;
  fogEnd_ = end;
  RenderSettings::Current().fog_end = end + fogOffset_;
  UpdateFog = true;
}

void GameSceneManager::SetFogOffset(float offset) {
  // Storing the same offset again leaves UpdateFog as it is, so it starts no new glide.
  if (std::exchange(fogOffset_, offset) != offset) UpdateFog = true;
}

void GameSceneManager::FixedUpdate() {
  const Handle<CameraManager> cameras = CameraManager::Existing();
  if (!cameras) return;
  SwitchTransparentObjects(*cameras);
  if (UpdateFog && cameras->MainCamera()) GlideFog(*cameras);
}

void GameSceneManager::SwitchTransparentObjects(const CameraManager& cameras) {
  // Without a target the last checked position stays in use, and a level load still gets its pass.
  if (cameras.Target && cameras.Target->GetTransform().Position() != checkPos_) {
    checkPos_ = cameras.Target->GetTransform().Position();
    updateTransparentObjects_ = true;
  }
  if (!std::exchange(updateTransparentObjects_, false)) return;
  for (const Handle<TransparentEffect>& effect : transparentObjects_) {
    // Empty handles are skipped. An effect exactly 30 away is switched off.
    if (effect) effect->SetEnabled(Distance(effect->GetTransform().Position(), checkPos_) < kTransparentRange);
  }
}

void GameSceneManager::GlideFog(CameraManager& cameras) {
  const CameraSetup& setup = cameras.CurrentSetup();
  // In this class the zoom rate is read only here, while UpdateFog is set.
  SetFogOffset(setup.ZoomOffset(cameras.MainCamera()->ZoomRate));
  RenderSettings& fog = RenderSettings::Current();
  const float start = fogStart_ + fogOffset_;
  const float end = fogEnd_ + fogOffset_;
  fog.fog_start = SmoothDamp(fog.fog_start, start, fogStartVelocity_, setup.dampStanding, Time::Delta());
  fog.fog_end = SmoothDamp(fog.fog_end, end, fogEndVelocity_, setup.dampStanding, Time::Delta());
  // Read after the smoothing, because a fresh glide can start with both velocities at 0 and would
  // count as finished before its first step.
  const bool isStill = IsNegligible(fogStartVelocity_) && IsNegligible(fogEndVelocity_);
  // Rounding can leave the distances a last digit short for good.
  const bool hasArrived = Approximately(fog.fog_start, start) && Approximately(fog.fog_end, end);
  if (isStill || hasArrived) UpdateFog = false;
}

}  // namespace tavu
