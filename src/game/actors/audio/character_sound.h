#pragma once

#include <string>
#include <vector>

#include "engine/animation/state_hook.h"
#include "engine/core/reflected.h"
#include "engine/scene/component.h"

namespace tavu {

class Actor;
class Character;
class Skill;
struct SkillCastEventArgs;
struct SkillResultArgs;

/// The sounds of a character's normal attacks and of its death, each drawn from a list of events. It lies on or under
/// the actor's object.
class CharacterSound : public Component {
  TAVU_REFLECTED(CharacterSound);

  std::vector<std::string> swingSounds_AudioEvent;
  std::vector<std::string> hitSounds_AudioEvent;
  std::vector<std::string> parrySounds_AudioEvent;
  std::vector<std::string> dieSounds_AudioEvent;

 protected:
  void OnCreated() override;
  // Both, because a pooled model comes back under another actor.
  void OnEnabled() override { BindActor(); }
  void OnParentChanged() override { BindActor(); }

 private:
  void BindActor();
  void BindCharacterCallbacks();
  void OnCastSkillCallback(const SkillCastEventArgs& cast);
  void OnResultCallback(const SkillResultArgs& hit);
  bool IsOwnNormalAttack(const Ref<Skill>& skill) const;
  void PlayRandomSound(const std::vector<std::string>& sounds) const;

  Handle<Actor> actor_;
  Handle<Character> chara_;
};

/// Plays a step for each "OnLeftFootStep" and "OnRightFootStep" of a model's clips, where the camera looks.
class FootStepSound final : public Component, public IAnimationEventReceiver {
  TAVU_REFLECTED(FootStepSound);

  void OnAnimationEvent(std::string_view name) override;

  std::vector<std::string> footSteps_AudioEvent;
};

}  // namespace tavu
