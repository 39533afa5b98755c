/*
 * Throws coins from a spawner and flies them to a target. Spawn takes coins from the pool,
 * restarts each with Init and then gives it the target, without which Update does nothing. A
 * flight adds up two motions, a fading burst and a growing pull; on arrival the coin adds gold,
 * shrinks and goes back to the pool, ready for the next Init.
 */
#include "game/actors/gold_burst.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/scene/world.h"
#include "game/actors/overhead_bars.h"
#include "shell/scene_pool.h"

namespace tavu {
namespace {

constexpr float kAuthoredScreenWidth = 640;
constexpr float kSpeedRate = 1.5f;
constexpr float kBurstFlatness = 0.8f;
constexpr float kArrivalScale = 1.5f;
constexpr float kShrinkPerSecond = 2;
constexpr int kGoldPerCoin = 100;

float Jitter() { return Random::Cosmetic::Range(0.5f, 1.5f); }

}  // namespace

TAVU_REFLECT(GoldMove, Component, startSpeedMax, startSpeedMin, speedValue, speedForward, damping, forceForword,
             scaleStart);
TAVU_REFLECT(GoldSpawner, Component, goldSprite, spawnMin, spawnMax, spawnBlastRate, BlastValue, target, sound);

void GoldMove::OnCreated() {
  // Scaling is done once per created object and not in Init, which runs again on reuse and would
  // multiply the speeds each time. On a screen 1280 wide the rate is 1.5 * 2 = 3, so a
  // `speedValue` of 200 becomes 600.
  const float rate = kSpeedRate * (screen::Width() / kAuthoredScreenWidth);
  for (float* setting : {&speedValue, &speedForward, &damping, &forceForword}) *setting *= rate;
  Init();
}

void GoldMove::Init(float blast) {
  const float middle = (startSpeedMin + startSpeedMax) / 2;
  const float x = middle - Random::Cosmetic::Range(startSpeedMin, startSpeedMax);
  const float y = middle - Random::Cosmetic::Range(startSpeedMin, startSpeedMax);
  const Vec3 burst(x, y * kBurstFlatness, 0);
  speedVec_ = Normalized(burst);
  // The offset's length scales the speed too. With limits of 10 and 50 each axis spans -20 to 20;
  // a draw of (12, 10) gives a burst of (12, 8), about 14.4 long, so 200 becomes 2880 before the
  // jitter.
  burstSpeed_ = (speedValue + blast) * Length(burst) * Jitter();
  homingSpeed_ = speedForward * Jitter();
  scaleValue_ = scaleStart;
  onTarget_ = false;
}

void GoldMove::Update() {
  if (!target) return;
  if (!onTarget_) return Fly(Time::Delta());
  GetTransform().SetLocalScale(Vec3(scaleValue_));
  scaleValue_ -= kShrinkPerSecond * Time::Delta();
  if (scaleValue_ <= 1) ScenePool::ReturnObjectToPool(&Object());
}

void GoldMove::Fly(float dt) {
  Transform& transform = GetTransform();
  transform.Translate(speedVec_ * burstSpeed_ * dt);
  burstSpeed_ = burstSpeed_ > 0 ? burstSpeed_ - damping * dt : 0;
  homingSpeed_ += forceForword * dt;

  const Vec3 way = target->GetTransform().Position() - transform.Position();
  // Tested before the homing step, so that this step can't carry the coin past its target.
  if (Length(way) < homingSpeed_ * dt) return Arrive();
  transform.Translate(Normalized(way) * homingSpeed_ * dt);
  // A burst usually starts at many times `speedValue`, which would turn the coin inside out without the lower limit.
  if (speedValue > 0) scaleValue_ = Lerp(scaleStart, 1.0f, (speedValue - burstSpeed_) / speedValue);
  transform.SetLocalScale(Vec3(std::min(scaleValue_, 1.0f)));
}

void GoldMove::Arrive() {
  onTarget_ = true;
  scaleValue_ = kArrivalScale;
  GetTransform().SetPosition(target->GetTransform().Position());
  const Handle<SceneObject> gold = World::Find("Gold");
  if (const auto counter = gold ? gold->GetComponent<IGoldCounter>() : nullptr) counter->AddGold(kGoldPerCoin);
}

void GoldSpawner::OnCreated() {
  if (!goldSprite.empty()) ScenePool::CreatePoolAsync(goldSprite, spawnMax);
}

void GoldSpawner::Spawn() {
  // Rolled once for the whole burst, so all its coins share the extra speed.
  const float blast = Random::Cosmetic::Value() < spawnBlastRate ? BlastValue : 0;
  const int count = Random::Cosmetic::Range(spawnMin, spawnMax);
  for (int i = 0; i < count; ++i) {
    const Handle<SceneObject> object = ScenePool::GetPooledObject(goldSprite, spawnMax);
    // Getting no object cuts the burst short, but the sound below still plays.
    if (!object) break;
    object->SetParent(&Object(), Keep::Local);
    object->GetTransform().ResetLocal();
    if (const Handle<GoldMove> coin = object->GetComponent<GoldMove>()) {
      coin->Init(blast);
      coin->target = target;
    }
  }
  if (sound) sound->Play();
}

}  // namespace tavu
