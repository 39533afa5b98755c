#pragma once

#include <vector>

#include "engine/core/signal.h"
#include "engine/physics/collider.h"
#include "game/skills/skill_result.h"

namespace tavu {

class Job;

/// A skill's shot, on a pooled object. It flies straight until it hits, its life runs out or its caster dies.
class Projectile final : public Component, public ITriggerListener {
  TAVU_REFLECTED(Projectile);

  static constexpr float kRadiusMin = 0.5f;
  static constexpr float kFadeSeconds = 0.2f;

  float radius() const { return radius_; }
  void SetRadius(float radius);
  bool IsFired() const { return isFired_; }

  /// Along the object's forward axis.
  void Fire();
  /// Stops it, performs its `Ending` behaviours, and releases it once it has faded.
  void DestroySelf();
  /// Returns the object to its pool at once.
  void Release();

  Ref<Skill> ParentSkill;
  /// The launching behaviour's sub-behaviours, which all its projectiles share.
  std::vector<Ref<SkillBehaviour>> Behaviours;
  float speed = 0;
  /// This and the life are limits only above 0.
  float speedMax = 0;
  float Life = 0;
  /// In its own frame.
  Vec3 vecAccelerate{0, 0, 0};
  bool IsDestroyOnHit = false;
  bool IgnoreHitting = false;

  Signal<const BehaviourCheckResultArgs&> OnProjectileHit;
  /// As it is released.
  Signal<> OnProjectileDestroy;

 private:
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnDestroyed() override { Detach(); }

  void PerformBehaviours(SkillTiming timing);
  void ReportHit(const Ref<Character>& target);
  void Detach();
  Routine EndAfterLife();
  Routine Fade();

  Handle<Character> parentChara_;
  float radius_ = kRadiusMin;
  Vec3 vecSpeed_{0, 0, 0};
  bool isFired_ = false;
  Handle<Job> lifeJob_;
  Handle<Job> explodeJob_;
};

}  // namespace tavu
