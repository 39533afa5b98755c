/*
 * Plays a random sound from a list when a character swings, hits, is parried or dies, and when an
 * animation clip reports a footstep. CharacterSound follows two links that can change, from itself
 * to the actor above it and from there to the actor's character, and moves its subscriptions along
 * with them. Skill results come from the shared SkillCalculator instead, so they are filtered by
 * caster.
 */
#include "game/actors/audio/character_sound.h"

#include "engine/core/random.h"
#include "engine/core/reflect.h"
#include "game/actors/actor.h"
#include "game/actors/audio/audio_manager.h"
#include "game/actors/camera/camera_manager.h"
#include "game/character/character.h"
#include "game/skills/skill.h"
#include "game/skills/skill_calculator.h"

namespace tavu {
namespace {

void PlayOneOf(const std::vector<std::string>& sounds, const SceneObject& where) {
  // An empty list has no element to pick, so this must come before the draw.
  if (sounds.empty()) return;
  const std::string& sound = sounds[Random::Cosmetic::Range(0, static_cast<int>(sounds.size()))];
  AudioManager::Instance().PlaySE(sound, where.GetTransform().Position());
}

}  // namespace

TAVU_REFLECT(CharacterSound, Component, swingSounds_AudioEvent, hitSounds_AudioEvent, parrySounds_AudioEvent,
             dieSounds_AudioEvent);
TAVU_REFLECT(FootStepSound, Component, footSteps_AudioEvent);

void CharacterSound::OnCreated() { SkillCalculator::Instance().OnResult.Add(this, &CharacterSound::OnResultCallback); }

// Runs on each enabling and each change of parent, often with the same actor, so the old
// subscription goes first; otherwise callbacks would pile up.
void CharacterSound::BindActor() {
  if (actor_) actor_->OnCharacterSet.RemoveAll(this);
  actor_ = GetComponentInParent<Actor>(Inactive::Include);
  if (actor_) actor_->OnCharacterSet.Add(this, &CharacterSound::BindCharacterCallbacks);
  // The actor may have received its character before this subscribed, so the binding can't wait
  // for the event.
  BindCharacterCallbacks();
}

void CharacterSound::BindCharacterCallbacks() {
  if (chara_) {
    chara_->OnCastSkill.RemoveAll(this);
    chara_->OnCharacterDie.RemoveAll(this);
  }
  chara_ = actor_ ? actor_->Chara().Get() : nullptr;
  if (!chara_) return;
  chara_->OnCastSkill.Add(this, &CharacterSound::OnCastSkillCallback);
  chara_->OnCharacterDie.Add(this, [this] { PlayRandomSound(dieSounds_AudioEvent); });
}

bool CharacterSound::IsOwnNormalAttack(const Ref<Skill>& skill) const {
  // Testing chara_ first keeps an unbound component from matching a skill whose caster is null
  // too.
  return chara_ && skill && chara_ == skill->Caster().Get() && skill->Type() == SkillType::NormalAttck;
}

void CharacterSound::OnCastSkillCallback(const SkillCastEventArgs& cast) {
  if (IsOwnNormalAttack(cast.skill)) PlayRandomSound(swingSounds_AudioEvent);
}

void CharacterSound::OnResultCallback(const SkillResultArgs& hit) {
  // Results of all casters arrive here; only those of this character's normal attacks go on.
  if (!IsOwnNormalAttack(hit.Result->skill)) return;
  if (hit.Result->ResultType == SkillResultType::Hit) PlayRandomSound(hitSounds_AudioEvent);
  if (hit.Result->ResultType == SkillResultType::Parry) PlayRandomSound(parrySounds_AudioEvent);
}

void CharacterSound::PlayRandomSound(const std::vector<std::string>& sounds) const {
  // A disabled component stays subscribed, so the silence is enforced here.
  if (actor_ && IsActiveAndEnabled()) PlayOneOf(sounds, actor_->Object());
}

void FootStepSound::OnAnimationEvent(std::string_view name) {
  // Clips may send other events to the same receiver.
  if (name != "OnLeftFootStep" && name != "OnRightFootStep") return;
  if (const Handle<SceneObject> target = CameraManager::Instance().Target) PlayOneOf(footSteps_AudioEvent, *target);
}

}  // namespace tavu
