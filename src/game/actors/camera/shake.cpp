/*
 * Runs a shake as a routine that rewrites the object's local position each frame from a fading
 * offset. PlayShake cuts off a running routine before it starts the next, and isShake_ stays set
 * through the cut, so the saved rest position lasts until a Run reaches its end. Subclasses choose
 * the object.
 */
#include "game/actors/camera/shake.h"

#include <cmath>
#include <utility>

#include "engine/core/random.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "game/actors/camera/noise.h"

namespace tavu {
namespace {

float RandomPhase() { return Random::Cosmetic::Range(-1000.0f, 1000.0f); }

}  // namespace

TAVU_REFLECT(Shake, Component, ShakeMode, Duration, Speed, Magnitude, Priority, test);
TAVU_REFLECT(ScreenShake, Shake, shakeCamera);
TAVU_REFLECT(ShakeEffect, Shake, shakeObject);

void Shake::PlayShake(SHAKEMODE mode, float duration, float speed, float magnitude, int priority) {
  // An equal priority takes over.
  if (isShake_ && priority < Priority) return;
  ShakeMode = mode;
  Duration = duration;
  Speed = speed;
  Magnitude = magnitude;
  Priority = priority;
  PlayShake();
}

void Shake::PlayShake() {
  Stop();
  const Handle<SceneObject> object = ShakenObject();
  if (!object) return;
  // Only a shake that starts from rest records the position: after a cut-off the object is still
  // displaced, and that place would become its rest position.
  if (!std::exchange(isShake_, true)) restPosition_ = object->GetTransform().LocalPosition();
  shaking_ = Run(object);
  tavu::StartRoutine(shaking_);
}

void Shake::Update() {
  if (std::exchange(test, false)) PlayShake();
}

Routine Shake::Run(Handle<SceneObject> object) {
  const Vec3 phases{RandomPhase(), RandomPhase(), RandomPhase()};
  // A Duration of 0 or less skips the loop, so the division below never sees it.
  for (float elapsed = 0; elapsed < Duration && object;) {
    elapsed += Time::Delta();
    object->GetTransform().SetLocalPosition(Vec3(Offset(elapsed / Duration, phases) * Magnitude, 0));
    co_await NextFrame();
  }
  // The flag and the position are restored before the signal, so listeners find the shake over.
  isShake_ = false;
  if (object) object->GetTransform().SetLocalPosition(restPosition_);
  OnShakeEnd.Raise();
}

Vec2 Shake::Offset(float progress, Vec3 phases) const {
  const float travelled = progress * Speed;
  if (ShakeMode == SHAKEMODE::PERLIN_SHAKE) {
    const float along = phases.z + travelled;
    const Vec2 noise(Noise::GetNoise(along, 0, 0), Noise::GetNoise(0, along, 0));
    const float fadeOverSecondHalf = 1 - Clamp01(2 * progress - 1);
    return (2.0f * noise - 1.0f) * fadeOverSecondHalf;
  }
  // Full up to progress 0.75, half at 0.875 and nothing from 1 on.
  const float fadeOverLastQuarter = 1 - Clamp01(4 * progress - 3);
  if (ShakeMode == SHAKEMODE::RANDOM_SHAKE) {
    return (2.0f * Vec2{Random::Cosmetic::Value(), Random::Cosmetic::Value()} - 1.0f) * fadeOverLastQuarter;
  }
  return Vec2(std::sin(phases.x + travelled), std::cos(phases.y + travelled)) * fadeOverLastQuarter;
}

Handle<SceneObject> ScreenShake::ShakenObject() const {
  return shakeCamera && Camera::Main() ? &shakeCamera->Object() : nullptr;
}

}  // namespace tavu
