/*
 * Throws bursts of pooled objects that drift outwards and then home in on the player or a HUD
 * icon. Spawn starts one job per object, which waits a random time, takes an object from the pool
 * and hands it to EffectMove. From then on the mover updates itself each frame, reading the forces
 * and the shared target position from the spawner, until it arrives, flies too long or is hidden.
 */
#include "game/actors/effects/effect_spawner.h"

#include <cmath>
#include <utility>

#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/gui/rect_transform.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "game/actors/audio/audio_manager.h"
#include "game/actors/camera/camera_manager.h"
#include "game/actors/local_player.h"
#include "game/events.h"
#include "shell/job.h"
#include "shell/notify_mgr.h"
#include "shell/scene_pool.h"

namespace tavu {
namespace {

using enum EffectSpawner::TARGET_TYPE;

/// How far before the spawn camera a HUD icon is taken to be.
constexpr float kIconDepth = 12;
/// A HUD icon's world corners are the UI camera's units: half the reference height spans its half height.
constexpr float kUiReferenceHeight = 1280;
constexpr float kUiHalfReferenceHeight = 640;
constexpr float kUiCameraHalfHeight = 1.78f;
constexpr float kLongestFlight = 5;
constexpr float kFullTurn = 6.28f;

std::string_view IconName(EffectSpawner::TARGET_TYPE type) {
  if (type == TARGET_TYPE_GOLD_UI) return "CoinTargetPoint";
  return type == TARGET_TYPE_DIAMOND_UI ? "DiamondTargetPoint" : "Img_Avatar";
}

}  // namespace

TAVU_REFLECT(EffectSpawner, Component, effectObj, targetType, isEnable, spawnMin, spawnMax, spawnBlastRate,
             spawnBlastSpeed, spwanDelay, spwanDuration, objectScale, speedToOuter, startSpeedMin, startSpeedMax,
             forceToCenter, startSpeedZRate, speedToTarget, forceToTarget, forceToTargetDelay, sound, audioevent_start,
             audioevent);

Handle<Camera> EffectSpawner::gameCamera() { return CameraManager::Instance().spwanCamera; }

bool EffectSpawner::IsHidden() const {
  // Gold bursts from the fight, which the town and its pages cover while the fight runs on behind them; the spawn
  // camera draws over every page and dialog, so coins still on their way when one opens go too.
  return targetType == TARGET_TYPE_GOLD_UI &&
         (!(gameCamera() && gameCamera()->Enabled() && CameraManager::Instance().IsMainCameraEnabled()) ||
          (fightCovered && fightCovered()));
}

void EffectSpawner::Spawn(Vec3 position, int numberScale) {
  if (!isEnable || IsHidden()) return;
  isFirstCoin_ = true;
  FindTarget();
  // Drawn once for the burst, so either all its objects fly out faster or none does.
  const bool blast = spawnBlastRate >= 1 || Random::Cosmetic::Value() < spawnBlastRate;
  // The scale multiplies the drawn number: with 10, 15 and a scale of 2, a draw of 10 to 14 gives
  // 20 to 28 objects.
  const int count = Random::Cosmetic::Range(spawnMin, spawnMax) * numberScale;
  for (int i = 0; i < count; ++i) Job::Make(SpawnObj(position, blast, numberScale));
  if (sound) sound->Play();
  AudioManager::Instance().PlaySE(audioevent_start);
}

// The player is looked up anew for each burst, while an icon, once found, is kept until its handle
// empties.
void EffectSpawner::FindTarget() {
  if (targetType == TARGET_TYPE_PLAYER) {
    targetObject_ = LocalPlayerObject();
  } else if (!targetRect_) {
    if (const auto icon = World::Find(IconName(targetType))) targetRect_ = icon->GetComponent<gui::RectTransform>();
  }
}

Routine EffectSpawner::SpawnObj(Vec3 position, bool blast, int numberScale) {
  co_await WaitSeconds(spwanDelay + Random::Cosmetic::Range(0.0f, spwanDuration * numberScale));
  if (!gameCamera()) co_return;
  const Handle<SceneObject> coin = ScenePool::GetPooledObject(effectObj, spawnMax);
  if (!coin) co_return;
  coin->SetParent(&Object());
  coin->GetTransform().SetPosition(gameCamera()->ScreenToWorldPoint(position));
  // The first object to appear takes the arrival sound, and the exchange leaves the rest with an
  // empty name.
  coin->GetOrAddComponent<EffectMove>()->Init(*this, speedToOuter + (blast ? spawnBlastSpeed : 0),
                                              std::exchange(isFirstCoin_, false) ? audioevent : "");
}

Vec3 EffectSpawner::TargetPosition() {
  // Worked out once a frame and shared by the objects in flight; the exchange notes the current
  // frame while comparing the last one.
  if (std::exchange(targetFrame_, Time::FrameCount()) == Time::FrameCount()) return targetPosition_;
  if (targetType == TARGET_TYPE_PLAYER && targetObject_) {
    targetPosition_ = targetObject_->GetTransform().Position();
  } else if (targetRect_ && gameCamera()) {
    const auto [bottomLeft, topLeft, topRight, bottomRight] = targetRect_->WorldCorners();
    const Vec2 centre((topLeft.x + topRight.x) / 2, (topRight.y + bottomRight.y) / 2);
    const auto width = static_cast<float>(screen::Width()), height = static_cast<float>(screen::Height());
    // Pixels per UI camera unit: at a screen height of 1280 this is 1280 / 1280 / 1.78 * 640,
    // about 359.6, so a centre at y 1.78 gives 640 and, with half the height added, the top edge.
    const float pixels = height / kUiReferenceHeight / kUiCameraHalfHeight * kUiHalfReferenceHeight;
    const Vec3 point(pixels * centre.x + width / 2, pixels * centre.y + height / 2, kIconDepth);
    targetPosition_ = gameCamera()->ScreenToWorldPoint(point);
  } else {
    targetPosition_ = Vec3(0);
  }
  return targetPosition_;
}

void EffectMove::Init(EffectSpawner& owner, float speedToOuter, std::string arrivalSound) {
  owner_ = &owner;
  arrivalSound_ = std::move(arrivalSound);
  const float angle = Random::Cosmetic::Range(0.0f, kFullTurn);
  const Vec3 outwards(std::sin(angle), Random::Cosmetic::Value() * owner.startSpeedZRate, std::cos(angle));
  outwards_ = Normalized(outwards);
  // The sine and cosine give the direction a horizontal length of 1. Multiplying by the full
  // length undoes the normalizing, so the upward part takes nothing from the horizontal speed.
  speedToOuter_ = speedToOuter * Length(outwards) * Random::Cosmetic::Range(owner.startSpeedMin, owner.startSpeedMax);
  speedToTarget_ = owner.speedToTarget * Random::Cosmetic::Range(0.5f, 1.5f);
  time_ = 0;
  GetTransform().SetLocalScale(Vec3(owner.objectScale));
}

void EffectMove::Update() {
  if (!owner_) return;
  EffectSpawner& owner = *owner_;
  time_ += Time::Delta();
  if (const auto camera = EffectSpawner::gameCamera()) GetTransform().LookAt(camera->GetTransform().Position(), -kUp);
  // A hidden object neither moves nor arrives, so it goes back to the pool without sound or event.
  const bool arrived = !owner.IsHidden() && Fly(owner, Time::Delta());
  if (!arrived && !owner.IsHidden() && time_ < kLongestFlight) return;
  if (arrived) OnTarget(owner);
  // The component stays on the pooled object; with no owner its Update does nothing until the next
  // Init.
  owner_.Reset();
  ScenePool::ReturnObjectToPool(&Object());
}

bool EffectMove::Fly(EffectSpawner& owner, float delta) {
  GetTransform().Translate(outwards_ * speedToOuter_ * delta);
  speedToOuter_ = speedToOuter_ > 0 ? speedToOuter_ - owner.forceToCenter * delta : 0;
  // With a start of -10 and a force of 45, the object first backs away from the target and turns
  // after about 0.22 seconds of acceleration.
  if (time_ >= owner.forceToTargetDelay) speedToTarget_ += owner.forceToTarget * delta;
  const Vec3 toTarget = owner.TargetPosition() - GetTransform().Position();
  // If the target lies within this frame's step, the object moves by exactly what is left and
  // can't overshoot. A negative speed never counts as arrival.
  const bool arrives = Length(toTarget) < speedToTarget_ * delta;
  GetTransform().Translate(arrives ? toTarget : Normalized(toTarget) * speedToTarget_ * delta);
  return arrives;
}

void EffectMove::OnTarget(const EffectSpawner& owner) {
  AudioManager::Instance().PlaySE(arrivalSound_, GetTransform().Position());
  if (owner.targetType == TARGET_TYPE_GOLD_UI) NotifyMgr::Broadcast(Events::UIEventAnim, UIEventType::GoldOnTarget);
  if (owner.targetType == TARGET_TYPE_DIAMOND_UI)
    NotifyMgr::Broadcast(Events::UIEventAnim, UIEventType::DiamondOnTarget);
}

}  // namespace tavu
