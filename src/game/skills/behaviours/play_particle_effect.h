#pragma once

#include "game/actors/help_points.h"
#include "game/skills/behaviours/skill_behaviour.h"

namespace tavu {

class ParticleHandler;

/// Places a pooled effect and finishes at once. A looping effect ends with its `Life`, or when the behaviour is stopped
/// or recycled.
class PlayParticleEffect final : public SkillBehaviour {
  TAVU_REFLECTED(PlayParticleEffect);

  void PreloadAssets() override;
  void StopPerform() override;
  void Recycle() override;

  std::string ParticleName;
  /// `PosHelpPoint` takes the point of the last of its targets that has it; `PosHit` plays on everyone in the results.
  SkillPosition PosType = SkillPosition::PosCaster;
  HelpPointType PosSubType = HelpPointType::None;
  std::string BoneName;
  /// In the space of what it is bound to, or else the world's.
  Vec3 PosOffset{0, 0, 0};
  /// The caster's size multiplies it.
  float Scale = 1;
  /// Above 0, the effect is removed after that many seconds.
  float Life = 0;
  bool BindToObject = true;

 private:
  struct Placement {
    Vec3 position;
    Quat rotation;
    Handle<SceneObject> parent;
  };
  /// One use of a pooled effect, which may since have ended and gone to someone else.
  struct Instance {
    Handle<ParticleHandler> handler;
    int use = 0;
  };
  struct Request;

  void DoPerform() override;
  std::vector<Placement> Placements(Actor& caster);
  Vec3 GetPositionBySubType(Actor& actor) const;
  void SpawnEffect(const Placement& placement);
  static void SetupParticleObject(Handle<SceneObject> effect, const Request& request);
  void EndEffects(bool fadeFromCaster);

  std::vector<Instance> instances_;
  /// Tells an effect that arrives late that it has been stopped meanwhile.
  int stopCount_ = 0;
};

}  // namespace tavu
