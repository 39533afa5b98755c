/*
 * Feeds an animator with the speeds, triggers and flags of its character. The animator is looked
 * up through the owner's actor at each call, so a changed model is picked up without further
 * notice. Attack speed arrives by a signal from the stats, while the rest is pushed in by callers.
 */
#include "game/character/animation_manager.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "game/actors/actor.h"
#include "game/character/stats/character_stats.h"
#include "game/player/pets/pet.h"

namespace tavu {

void AnimationManager::Init() {
  const Ref<ActorAttribute> attackSpeed = ParentChara->Stats().GetStat(ActorStatType::AttackSpeed);
  if (!attackSpeed) return;
  // Makes repeated calls harmless: one listener remains. Call it again when the attack speed
  // attribute is replaced, since the listener sits on the attribute itself.
  attackSpeed->OnValueChange.RemoveAll(this);
  attackSpeed->OnValueChange.Add(this, &AnimationManager::OnAttackSpeedChangeCallback);
}

void AnimationManager::OnAttackSpeedChangeCallback() {
  const Ref<ActorAttribute> attackSpeed = ParentChara->Stats().GetStat(ActorStatType::AttackSpeed);
  // The raw base if there is one, else the stat's base, else a rate of 1. With a base of 2, a
  // value of 3 gives 1.5, and a value of 1 gives 0.5, which is raised to 1.
  const float base = attackSpeed->BaseValueRaw() > 0 ? attackSpeed->BaseValueRaw() : attackSpeed->StatBaseValue();
  // A slow lengthens the pauses between attacks, not the swings.
  AttackSpeedRate = base > 0 ? std::max(attackSpeed->StatValue() / base, 1.0f) : 1;
  SetAttackSpeed(AttackSpeedRate);
}

Handle<Animator> AnimationManager::animator() const {
  return ParentChara && ParentChara->OwnerActor ? ParentChara->OwnerActor->ActorAnimator() : nullptr;
}

bool AnimationManager::CanPlayAnim() const {
  const Handle<Animator> model = animator();
  return model && model->IsActiveAndEnabled() && model->Graph();
}

float AnimationManager::MoveSpeedRate(float speed) const {
  const CharacterStats& stats = ParentChara->Stats();
  const Ref<ActorAttribute>& moveSpeed = stats.GetStat(ActorStatType::MoveSpeed);
  if (!moveSpeed || moveSpeed->StatValue() <= 0) return 1;

  float ratio = moveSpeed->BaseValueRaw() > 0 ? moveSpeed->StatValue() / moveSpeed->BaseValueRaw() : 1;
  float animationRate = 1;
  if (const Handle<Pet> pet = ParentChara.As<Pet>()) {
    animationRate = pet->petConfig.MoveAnimationRate;
    // A pet borrows its master's speed, so its gait is measured against its own template's. An elf has its own.
    if (stats.CharaAsset && pet->CharaType() != CharacterType::ElfPet) {
      const float ownSpeed = stats.CharaAsset->StatAsset.GetAttribute(ActorStatType::MoveSpeed)->BaseValue;
      if (ownSpeed > 0) ratio = speed / ownSpeed;
    }
  }
  // Scales just the departure from normal speed. A ratio of 1.5 with an animation rate of 0.5
  // gives 1.25 while the knob is 1; a knob of 0 gives 1 at any speed.
  return (ratio - 1) * animationRate * AddMoveSpeedRate + 1;
}

void AnimationManager::SetMoveSpeed(float speed) {
  if (!CanPlayAnim()) return;
  animator()->SetFloat("speed", speed);
  animator()->SetFloat("moveSpeedRate", MoveSpeedRate(speed));
}

void AnimationManager::SetAttackSpeed(float speed) {
  if (CanPlayAnim()) animator()->SetFloat("attackSpeed", speed);
}

void AnimationManager::PlayAnimation(std::string_view animName) {
  if (!CanPlayAnim()) return;
  // Written before the trigger, so that the transition it fires can already read the number.
  animator()->SetFloat("random", Random::Cosmetic::Value());
  animator()->SetTrigger(animName);
}

void AnimationManager::PlayAnimationState(std::string_view stateName) {
  if (CanPlayAnim()) animator()->Play(stateName);
}

void AnimationManager::Sing(std::string_view animName, bool flag) {
  if (CanPlayAnim()) animator()->SetBool(animName, flag);
}

void AnimationManager::Stun(bool flag) {
  // The end of a stun changes nothing here.
  if (flag) PlayAnimationState("Idle");
}

void AnimationManager::Die() {
  if (!CanPlayAnim()) return;
  // Rebinding comes before the writes, so that it can't undo them.
  animator()->Rebind();
  animator()->SetBool("Die", true);
  SetHealth(0);
}

void AnimationManager::Revive() {
  // Needs just an animator, not a playable one, so a hidden model doesn't keep the flag. The jump
  // to idle is skipped in that case.
  if (const Handle<Animator> model = animator()) model->SetBool("Die", false);
  PlayAnimationState("Idle");
}

void AnimationManager::SetRelax(float relax) {
  if (const Handle<Animator> model = animator()) model->SetFloat("relax", relax);
}

void AnimationManager::SetHealth(int hp) {
  if (const Handle<Animator> model = animator()) model->SetInteger("health", hp);
}

}  // namespace tavu
