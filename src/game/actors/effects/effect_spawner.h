#pragma once

#include <string>

#include "engine/core/enum_names.h"
#include "engine/core/reflected.h"
#include "engine/scene/component.h"

namespace tavu {

class AudioSource;
class Camera;
namespace gui {
class RectTransform;
}

/// What "UIEventAnim" carries.
TAVU_ENUM(UIEventType, None, GoldOnTarget, DiamondOnTarget, MeltingEquip);

/// A burst of coins: pooled objects pop out round a point, drift outwards, then speed to the player or a HUD icon.
class EffectSpawner : public Component {
  TAVU_REFLECTED(EffectSpawner);
  TAVU_NESTED_ENUM(TARGET_TYPE, TARGET_TYPE_PLAYER, TARGET_TYPE_GOLD_UI, TARGET_TYPE_DIAMOND_UI, TARGET_TYPE_EXP_UI);

  /// `position` is a screen point, with z the depth before the spawn camera. `numberScale` multiplies the number of
  /// objects and the time they take to appear.
  void Spawn(Vec3 position, int numberScale);

  static Handle<Camera> gameCamera();
  /// Gold isn't shown while the spawn camera or the fight's camera is off, or while the fight is covered.
  bool IsHidden() const;
  /// Set by the interface: whether a page or a dialog the player opened stands over the fight.
  static inline bool (*fightCovered)() = nullptr;
  /// Where this spawner's objects fly; the origin if there is no target.
  Vec3 TargetPosition();

  /// A template.
  Handle<SceneObject> effectObj;
  TARGET_TYPE targetType = TARGET_TYPE::TARGET_TYPE_PLAYER;
  bool isEnable = true;
  /// `spawnMax` is exclusive.
  int spawnMin = 10;
  int spawnMax = 15;
  /// The chance that a burst flies out faster, and by how much.
  float spawnBlastRate = 0.1f;
  int spawnBlastSpeed = 20;
  /// Each object appears after the delay and a random part of the duration.
  float spwanDelay = 0;
  float spwanDuration = 0.5f;
  float objectScale = 1;

  /// The outward speed, its random factors and its deceleration.
  float speedToOuter = 10;
  float startSpeedMin = 0.5f;
  float startSpeedMax = 1;
  float forceToCenter = 10;
  /// The largest upward part of the outward direction.
  float startSpeedZRate = 0.1f;
  /// The starting speed towards the target, its acceleration and the seconds before that sets in.
  float speedToTarget = -10;
  float forceToTarget = 45;
  float forceToTargetDelay = 0.1f;

  /// These two are played as a burst starts, `audioevent` as its first object arrives.
  Handle<AudioSource> sound;
  std::string audioevent_start;
  std::string audioevent;

 private:
  void FindTarget();
  Routine SpawnObj(Vec3 position, bool blast, int numberScale);

  Handle<SceneObject> targetObject_;
  Handle<gui::RectTransform> targetRect_;
  Vec3 targetPosition_{0, 0, 0};
  int targetFrame_ = -1;
  bool isFirstCoin_ = false;
};

/// Flies one object of a burst, and returns it to its pool on arrival.
class EffectMove : public Component {
 public:
  void Init(EffectSpawner& owner, float speedToOuter, std::string arrivalSound);

 private:
  void Update() override;
  /// True on arrival.
  bool Fly(EffectSpawner& owner, float delta);
  void OnTarget(const EffectSpawner& owner);

  Handle<EffectSpawner> owner_;
  std::string arrivalSound_;
  Vec3 outwards_{0, 0, 0};
  float speedToOuter_ = 0;
  float speedToTarget_ = 0;
  float time_ = 0;
};

}  // namespace tavu
