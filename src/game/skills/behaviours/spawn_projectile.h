#pragma once

#include "game/actors/help_points.h"
#include "game/skills/behaviours/skill_behaviour.h"

namespace tavu {

class Projectile;

/// Fires projectiles at the cast target, or straight ahead. Each performs this behaviour's sub-behaviours of
/// `ProjectileFire`, `ProjectileHit` and `Ending`, and its hits raise `Hitting` on the skill.
class SpawnProjectile final : public SkillBehaviour {
  TAVU_REFLECTED(SpawnProjectile);

  static constexpr std::string_view kDummyTemplate = "DummyProjectile";

  /// Not while any of its projectiles is out.
  bool CanDestroy() const override;
  void Recycle() override;

  /// The prefab; without one the projectile is invisible.
  std::string Template;
  /// The caster's centre, its help point or bone, or the target's centre.
  SkillPosition PosType = SkillPosition::PosCaster;
  HelpPointType PosSubType = HelpPointType::None;
  std::string BoneName;
  /// In the caster's or the bone's frame.
  Vec3 PosOffset{0, 0, 0};
  /// Several fan out 30 degrees apart. 0 means one.
  int SpawnCount = 0;

  float MoveSpeed = 0;
  /// In the projectile's own frame.
  Vec3 Accelerate{0, 0, 0};
  /// This and the life are limits only above 0.
  float SpeedMax = 0;
  float ProjectileLife = 0;
  float ProjectileRadius = 0;
  bool DestroyOnHit = false;
  /// It moves along with the caster.
  bool BindOnParent = false;
  /// Contacts perform the sub-behaviours, but the skill hears of none.
  bool IgnoreHitting = false;

 private:
  SkillTiming UsualNextTiming() const override { return SkillTiming::Hitting; }
  void DoPerform() override;
  Vec3 LaunchPosition(Actor& caster) const;
  void Launch(Actor& caster, Vec3 position, Vec3 direction);

  std::vector<Handle<Projectile>> projectiles_;
};

}  // namespace tavu
