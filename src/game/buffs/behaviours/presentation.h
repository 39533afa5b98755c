#pragma once

#include <string>
#include <vector>

#include "game/actors/help_points.h"
#include "game/buffs/behaviours/buff_behaviour.h"
#include "game/skills/behaviours/play_anim_behaviour.h"

namespace tavu {

class Actor;
class PooledObject;

/// Places a pooled effect on each target. At the timing `BeginToEnd` they last as long as the buff.
class PlayEffectBehaviour final : public BuffBehaviour {
  TAVU_REFLECTED(PlayEffectBehaviour);

  void StopBehaviour(bool instant) override;
  void PreloadAssets() override;
  void Recycle() override;

  std::string ParticleName;
  /// The target's centre unless it is `Top`, `Bottom` or `Bone`.
  HelpPointType PosSubType = HelpPointType::None;
  std::string BoneName;
  /// In the target's space if it is bound, or else the world's.
  Vec3 PosOffset{0, 0, 0};
  bool BindToParent = false;
  /// 0 or less means 1. The owner's size multiplies it.
  float Scale = 1;

 private:
  /// One use of a pooled effect, which may since have ended and gone to someone else.
  struct Instance {
    bool IsCurrent() const;

    Handle<PooledObject> object;
    int use = 0;
  };

  void DoPerform() override;
  Vec3 GetPositionBySubType(Actor& target) const;
  void SpawnEffect(Actor& owner, Actor& target);

  std::vector<Instance> instances_;
};

/// Plays an animation on the owner. A `NormalLoop` ends with its length or with the buff.
class BuffPlayAnimBehaviour final : public BuffBehaviour {
  TAVU_REFLECTED(BuffPlayAnimBehaviour);

  std::string AnimationName;
  SkillAnimationType AnimType = SkillAnimationType::None;
  /// 0 or less for no timed end.
  float AnimLength = 0;

 private:
  void DoPerform() override;
  void Release() override;
  Routine EndLoopLater();
  void EndLoop();

  Handle<Job> animJob_;
  bool isLooping_ = false;
};

/// Plays a sound at its first target. One that loops ends with the buff.
class BuffSoundEffectBehaviour final : public BuffBehaviour {
  TAVU_REFLECTED(BuffSoundEffectBehaviour);

  std::string SoundEvent;

 private:
  void DoPerform() override;
  void Release() override;

  std::vector<int> loops_;
};

/// Gives the owner another model until it is stopped.
class TransformBehaviour final : public BuffBehaviour {
  TAVU_REFLECTED(TransformBehaviour);

  std::string ModelName;

 private:
  void DoPerform() override;
  void Release() override;

  bool isTransformed_ = false;
};

}  // namespace tavu
