/*
 * Binds a pooled scene object to one character at a time and dresses it with movement, navigation,
 * a shadow, effects and overhead bars. `SetChara` links the two, `Init` tunes the body for the
 * character's kind, and `Release` undoes both before the object serves another. Components and
 * bars are fetched when first asked for and cached in handles, so code that must not create one
 * reads the field instead of calling the accessor. One counter shared by all actors rises when a
 * link changes, so that readers can tell when what they remember of a body is stale.
 */
#include "game/actors/actor.h"

#include "engine/core/reflect.h"
#include "engine/navigation/navigation.h"
#include "game/actors/actor_manager.h"
#include "game/actors/character_movement.h"
#include "game/actors/effects/hit_effect.h"
#include "game/actors/effects/particle_handler.h"
#include "game/actors/effects/shadow_on_ground.h"
#include "game/actors/navigation_agent.h"
#include "game/actors/overhead_bars.h"
#include "game/ai/ai_animator.h"
#include "game/ai/uai_manager.h"
#include "game/character/animation_hooks.h"
#include "game/character/character.h"
#include "game/character/entity_level.h"
#include "game/events.h"
#include "shell/notify_mgr.h"
#include "shell/scene_pool.h"

namespace tavu {
namespace {

constexpr float kHealthBarHeight = 2.2f;
constexpr float kSkillBarHeight = 2.34f;
constexpr float kLevelUpEffectClearance = 0.5f;
constexpr float kOutOfWorldHeight = -50;
constexpr float kSinkingGravity = 4;

constexpr float kCreatureTurnSpeed = 120;
constexpr float kElfTurnSpeed = 60;
constexpr float kElfDamping = 0.4f;
constexpr float kElfRotateSmoothTime = 0.5f;

std::uint64_t bodyChanges = 0;

// The cast reaches the scene object from a bar interface. The handle is dereferenced, so it must
// not be empty.
template <class Bar>
SceneObject& ObjectOf(const Handle<Bar>& bar) {
  return bar.template As<Component>()->Object();
}

}  // namespace

TAVU_REFLECT(Actor, Component, helpPoints_);

// Searches only while the cached handle is empty. Calling it can add a component to the object,
// which is why `Release` tests the fields themselves.
template <class T>
Handle<T> Actor::Part(Handle<T>& cached) {
  if (!cached) cached = Object().GetOrAddComponent<T>();
  return cached;
}

// An object that lacks the wanted component goes straight back to its pool, so a failed call
// leaves nothing attached. The empty result is not remembered: the accessors try the pool again on
// their next call.
template <class T>
Handle<T> Actor::PooledPart(std::string_view prefab, float height) {
  const Handle<SceneObject> object = ScenePool::GetPooledObject(prefab);
  if (!object) return {};
  const Handle<T> part = object->GetComponent<T>();
  if (part) {
    Adopt(*object, height);
  } else {
    ScenePool::ReturnObjectToPool(object);
  }
  return part;
}

// The position is set after the parent, so that the height counts from this body and not from
// wherever the object hung before.
void Actor::Adopt(SceneObject& object, float height) {
  object.SetParent(&Object());
  object.GetTransform().SetLocalPosition({0, height, 0});
}

std::uint64_t Actor::BodyChanges() { return bodyChanges; }

// Linking the same character again changes nothing and raises no event. A null character only
// unlinks: the counter still rises, but the bar is kept and no event is sent. `OwnerActor` is set
// before the event, so handlers can already reach the body through the character.
void Actor::SetChara(const Ref<Character>& chara) {
  if (chara == character_) return;
  ++bodyChanges;
  character_ = chara;
  if (!character_) return;
  character_->OwnerActor = this;
  character_->SetLayerByAlignment();
  Reset();
  OnCharacterSet.Raise({character_});
}

void Actor::Init() {
  if (inited_) return;
  const CharacterType kind = character_->CharaType();
  aiNaviAgent()->useObstacle = kind != CharacterType::Pet && kind != CharacterType::ElfPet;
  // Not for a pet, whose model may have had a monster's shadow before.
  if (const auto shadow = kind == CharacterType::Pet ? shadow_ : Shadow()) {
    // A pet only has an already cached shadow hidden, as `Shadow()` could take one from the pool
    // for nothing. For other kinds this also shows a shadow again that a pet had hidden.
    shadow->Object().SetActive(kind != CharacterType::Pet);
  }

  CharacterMovement& movement = *Movement();
  // Players and pets keep the turn speed that their movement component has. An elf pet turns at
  // half the speed of the other creatures, 60 against 120. All of this is set before the
  // movement's own `Init`.
  if (kind == CharacterType::ElfPet) {
    movement.turnSpeed = kElfTurnSpeed;
    movement.Damping = kElfDamping;
    movement.RotateSmoothTime = kElfRotateSmoothTime;
  } else if (kind != CharacterType::Player && kind != CharacterType::Pet) {
    movement.turnSpeed = kCreatureTurnSpeed;
  }
  movement.Init();
  hitEffect()->Init(this);
  // `Release` takes this listener off again, and `inited_` keeps a second `Init` from adding it
  // twice.
  character_->Level().OnEntityLevelChange.Add(this, &Actor::OnLevelChangeCallback);
  inited_ = true;
}

void Actor::Release() {
  ++bodyChanges;
  // Must come before `character_` is cleared below, since the listener is found through it.
  if (character_) character_->Level().OnEntityLevelChange.RemoveAll(this);
  ClearCallbacks();
  // Here and below, `std::exchange` empties the field before the bar or effect is let go, so that
  // a call coming back into this actor finds none and cannot release it twice.
  if (const auto bar = std::exchange(healthBar_, {})) bar->Release();
  // The temporary `Ref` keeps the character alive through the call, even if stopping the skill
  // leads back to this actor and clears `character_`.
  if (character_) Ref(character_)->StopCurrentSkill();
  character_ = nullptr;
  if (const auto bar = std::exchange(skillSingBar_, {})) bar->Recycle();
  if (const auto bar = std::exchange(skillPrepareBar_, {})) bar->Recycle();
  if (const auto effect = std::exchange(hitEffect_, {})) effect->Release();
  // These stay with the object, and must not carry a slide, a path or an obstacle over to its next character.
  if (movement_) movement_->Release();
  if (aiNaviAgent_) aiNaviAgent_->Release();
  if (uai_) uai_->Recycle();
  // Back where a new body stands: its next character is not always turned, and until it is placed the body's spot
  // counts in searches for free room (a summon's own).
  GetTransform().SetPosition(Vec3(0));
  GetTransform().SetLocalRotation(Quat());
  inited_ = false;
}

// A character whose body is gone sees an empty `OwnerActor` from now on.
void Actor::OnDetached() { ++bodyChanges; }

void Actor::Update() {
  // At a height of -50.5 the character dies, at exactly -50 it does not. The temporary `Ref` holds
  // it through `Die`, which may end this link.
  if (character_ && Position().y < kOutOfWorldHeight) Ref(character_)->Die(nullptr, true);
}

void Actor::OnLevelChangeCallback(const LevelChangeEventArgs& change) {
  // Only a rise of the local player's own character is celebrated: from 4 to 5 plays the effect,
  // from 5 to 5 or 5 to 4 does not.
  if (!character_ || !character_->HasLocalPlayerUID() || change.NewLevel <= change.OldLevel) return;
  const Handle<SceneObject> effect = ScenePool::GetPooledObject("Fx_UI_levelup");
  if (!effect) return;
  Adopt(*effect, Height() + kLevelUpEffectClearance);
  ParticleHandler::Play(effect, true);
}

Handle<CharacterMovement> Actor::Movement() { return Part(movement_); }

Handle<AINaviationAgent> Actor::aiNaviAgent() {
  if (aiNaviAgent_) return aiNaviAgent_;
  // Must be asked before `Part`, which adds the agent and so hides whether it was there. An agent
  // that came with the object is not initialised here.
  const bool isNew = !GetComponent<AINaviationAgent>();
  Part(aiNaviAgent_);
  if (isNew) aiNaviAgent_->Init();
  return aiNaviAgent_;
}

Handle<AIAnimator> Actor::aiAnimator() { return Part(aiAnimator_); }

Handle<UAIManager> Actor::UAI() { return Part(uai_); }

Handle<HitEffect> Actor::hitEffect() { return Part(hitEffect_); }

Handle<AnimationEventHandler> Actor::AnimEventHandler() { return Part(animEventHandler_); }

// Looks through the direct children, not the object itself, and stops at the first animator. While
// none is found, each call searches again, so a model added later is still picked up.
Handle<Animator> Actor::ActorAnimator() {
  for (const SceneObject* child : Object().ChildList()) {
    if (actorAnimator_) break;
    actorAnimator_ = child->GetComponent<Animator>();
  }
  return actorAnimator_;
}

bool Actor::HasAnimController() { return ActorAnimator() && actorAnimator_->Graph(); }

void Actor::SetAnimatorState(std::string_view stateName) {
  if (ActorAnimator()) actorAnimator_->Play(stateName);
}

// Switches the animator's child object and not the body, so the bars hung on the body itself stay
// as they are.
void Actor::ActiveModel(bool flag) {
  if (ActorAnimator()) actorAnimator_->Object().SetActive(flag);
}

HelpPointCollection& Actor::HelpPoints() {
  helpPoints_.FindUsualPoints(Object());
  return helpPoints_;
}

Handle<ShadowOnGround> Actor::Shadow() {
  // Inactive ones count too: `Init` hides a pet's shadow, and a search that passed it over would
  // take a second one from the pool.
  if (!shadow_) shadow_ = GetComponentInChildren<ShadowOnGround>(Inactive::Include);
  if (!shadow_) shadow_ = PooledPart<ShadowOnGround>("shadow", 0);
  return shadow_;
}

void Actor::PlayHitEffect(const Ref<Damage>& damage) { hitEffect()->PlayHitEffect(damage); }

Handle<IHealthBar> Actor::HealthBar() {
  // With `hasOverheadBars` off no new bar is taken, but one that is already attached is still
  // returned.
  if (healthBar_ || !hasOverheadBars) return healthBar_;
  healthBar_ = PooledPart<IHealthBar>("HealthBarMulti", kHealthBarHeight);
  if (healthBar_) healthBar_->AttachToActor(this);
  return healthBar_;
}

void Actor::AttachHealthBar(Handle<IHealthBar> bar) {
  // Without this check the detach below would recycle the very bar being attached. An empty handle
  // just gives up the present bar.
  if (bar == healthBar_) return;
  DetachHealthBar(true);
  healthBar_ = bar;
  if (bar) Adopt(ObjectOf(bar), kHealthBarHeight);
}

Handle<IHealthBar> Actor::DetachHealthBar(bool recycle) {
  const Handle<IHealthBar> bar = std::exchange(healthBar_, {});
  if (bar && recycle) bar->Detach();
  return bar;
}

Handle<ISkillSingBar> Actor::SkillSingBar() {
  if (!skillSingBar_ && hasOverheadBars) {
    skillSingBar_ = PooledPart<ISkillSingBar>("SkillSingBar", kSkillBarHeight);
  }
  return skillSingBar_;
}

void Actor::SingBegin(const Ref<Skill>& skill) {
  const Handle<ISkillSingBar> bar = SkillSingBar();
  if (!bar) return;
  // The cast bar is kept from one cast to the next, so it is switched on at each start.
  ObjectOf(bar).SetActive(true);
  bar->SingBegin(skill);
}

void Actor::SingEnd() {
  // Reads the field, so that ending a cast never takes a bar from the pool just to close it.
  if (skillSingBar_) skillSingBar_->OnEnd();
}

Handle<ISkillPrepareBar> Actor::SkillPrepareBar() {
  if (!skillPrepareBar_ && hasOverheadBars)
    skillPrepareBar_ = PooledPart<ISkillPrepareBar>("SkillPrepareBar", kSkillBarHeight);
  return skillPrepareBar_;
}

void Actor::ShowSkillPrepareBar(const Ref<Skill>& skill) {
  if (const auto bar = SkillPrepareBar()) bar->Init(character_, skill);
  NotifyMgr::Broadcast(Events::GameSkillPrepareBegin, character_, skill);
}

void Actor::HideSkillPrepareBar() {
  // Unlike the cast bar, this one goes back each time it is hidden, and the next preparation takes
  // another.
  if (const auto bar = std::exchange(skillPrepareBar_, {})) bar->Recycle();
  NotifyMgr::Broadcast(Events::GameSkillPrepareEnd, character_);
}

Vec3 Actor::Center() { return Position() + kUp * (Height() * 0.5f); }

// An agent height of 2 at a `SizeScale` of 1.5 gives 3, which puts `Center` 1.5 above the
// position.
float Actor::Height() { return aiNaviAgent()->Height() * SizeScale; }

void Actor::Look(Handle<Actor> target, bool autoStop) {
  Movement()->LookTowards(target ? &target->Object() : nullptr, autoStop);
}

void Actor::EnableGravity() { Movement()->gravity = kSinkingGravity; }

Vec3 Actor::GetRandomPositionAround(float radius) const { return ActorManager::GetEmptyPosition(Position(), radius); }

// With the body at the origin, a forward of (0, 0, 1) and `dis` 3, the search starts from (0, 0,
// -3). If no mesh lies within `kMeshReach`, that raw point is returned, so the result may be off
// the mesh.
Vec3 Actor::GetPositionFromBack(float dis) const {
  const Vec3 behind = Position() - GetTransform().Forward() * dis;
  return Navigation::NearestPoint(behind, Actor::kMeshReach).value_or(behind);
}

Vec3 Actor::HomePosition() const {
  const CharacterType kind = character_ ? character_->CharaType() : CharacterType::None;
  // A pet without a master falls back to its spawn position. `character_` is safe to dereference
  // here, as a missing one has kind `None` and ends the test early.
  const bool follows = (kind == CharacterType::Pet || kind == CharacterType::ElfPet) && character_->Master();
  return follows ? character_->Master()->Position() : SpawnPosition;
}

}  // namespace tavu
