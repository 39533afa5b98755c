#pragma once

#include <vector>

#include "engine/core/reflected.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"

namespace tavu {

class Character;
class SkillAsset;

/// Casts straight from an asset, on a pooled scene object: taken from its pool, given `SkillData`, cast, recycled.
/// Unlike `Skill::Cast` it checks no current skill, pays no cost, starts no cooldown and sets no current skill; the
/// game's own casts go through skills.
class SkillController final : public Component {
  TAVU_REFLECTED(SkillController);

  /// Refused, and recycled, when the caster is dead or a target without a body is given.
  void Cast(const Ref<Character>& caster, const Ref<Character>& target);
  /// Forgets the asset and both characters, and goes back to its pool.
  void Recycle();

  Ref<SkillAsset> SkillData;
  Ref<Character> Caster;
  Ref<Character> CastTarget;
  bool IsFinished = false;
  std::vector<float> Params;
  Signal<> OnBeginCast;
};

/// Where controllers report in and out; it keeps no account of them yet.
class SkillInstanceManager final : public Component {
  TAVU_REFLECTED(SkillInstanceManager);

  /// The registered one, else one on a new object kept across scenes.
  static SkillInstanceManager& Instance();
  void AddSkill(const Handle<SkillController>&) {}
  void RemoveSkill(const Handle<SkillController>&) {}

  std::vector<Handle<SkillController>> Skills;

 private:
  void OnStarted() override;
};

}  // namespace tavu
