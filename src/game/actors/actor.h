#pragma once

#include <cstdint>
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "game/actors/help_points.h"
#include "game/character/character_events.h"

namespace tavu {

class AIAnimator;
class AINaviationAgent;
class AnimationEventHandler;
class CharacterMovement;
class HitEffect;
class IHealthBar;
class ISkillPrepareBar;
class ISkillSingBar;
class ShadowOnGround;
class UAIManager;
struct LevelChangeEventArgs;

/// The body of a `Character` in the scene. Its object is pooled, so one actor serves many characters in turn: link
/// with `SetChara`, `Init`, and `Release` before the object goes back.
class Actor final : public Component {
  TAVU_REFLECTED(Actor);

  /// How far from a point the walkable ground is looked for.
  static constexpr float kMeshReach = 10;

  const Ref<Character>& Chara() const { return character_; }
  /// Also makes this the character's `OwnerActor` and puts the object on its side's layer.
  void SetChara(const Ref<Character>& chara);
  /// Does its work once until the next `Release`. It needs a character.
  void Init();
  /// Sends the health bar back to its pool.
  void Reset() { DetachHealthBar(true); }
  void Release();
  void ClearCallbacks() { OnCharacterSet.Clear(); }
  /// Counts the links and releases of bodies and characters, and the bodies gone, so that what was read of a
  /// character's body can tell when it is out of date.
  static std::uint64_t BodyChanges();

  // Components of its object, added on first use

  Handle<CharacterMovement> Movement();
  Handle<AINaviationAgent> aiNaviAgent();
  Handle<AIAnimator> aiAnimator();
  Handle<UAIManager> UAI();
  Handle<HitEffect> hitEffect();
  Handle<AnimationEventHandler> AnimEventHandler();

  // The model

  /// That of the first child that has one; may be empty.
  Handle<Animator> ActorAnimator();
  bool HasAnimController();
  template <class T>
  Ref<T> GetAnimationBehaviour() {
    return ActorAnimator() ? ActorAnimator()->GetHook<T>() : nullptr;
  }
  void SetAnimatorState(std::string_view stateName);
  void ActiveModel(bool flag);
  HelpPointCollection& HelpPoints();
  /// The model's own, or else one from the pool; may be empty.
  Handle<ShadowOnGround> Shadow();
  void PlayHitEffect(const Ref<Damage>& damage);

  // The bars over its head, taken from their pools on first use. Each is empty if its pool gives none.

  Handle<IHealthBar> HealthBar();
  bool HasHealthBarAttached() const { return static_cast<bool>(healthBar_); }
  /// Takes over a bar that another actor gave up.
  void AttachHealthBar(Handle<IHealthBar> bar);
  /// Returns the bar that it had. Unless `recycle` is set, that is the caller's to attach elsewhere.
  Handle<IHealthBar> DetachHealthBar(bool recycle);
  Handle<ISkillSingBar> SkillSingBar();
  void SingBegin(const Ref<Skill>& skill);
  void SingEnd();
  Handle<ISkillPrepareBar> SkillPrepareBar();
  /// The cast and preparation bars it has taken, shown or not, without taking any.
  Handle<ISkillSingBar> TakenSkillSingBar() const { return skillSingBar_; }
  Handle<ISkillPrepareBar> TakenSkillPrepareBar() const { return skillPrepareBar_; }
  /// Broadcasts "game_skill_prepare_begin" (`Ref<Character>`, `Ref<Skill>`).
  void ShowSkillPrepareBar(const Ref<Skill>& skill);
  /// Broadcasts "game_skill_prepare_end" (`Ref<Character>`), with or without a bar.
  void HideSkillPrepareBar();

  // Places

  Vec3 Position() const { return GetTransform().Position(); }
  Vec3 Center();
  float Height();
  /// Turns towards the target, until it faces it if `autoStop` is set. An empty target ends the turning.
  void Look(Handle<Actor> target, bool autoStop);
  /// Makes it sink slowly when it is in the air.
  void EnableGravity();
  Vec3 GetRandomPositionAround(float radius) const;
  /// So far behind it, on the navigation mesh if that is near.
  Vec3 GetPositionFromBack(float dis) const;
  /// Where it belongs: with its master for a pet or an elf pet, else at its spawn position.
  Vec3 HomePosition() const;
  float GetDistanceFromSource() const { return Distance(Position(), HomePosition()); }

  Signal<const CharacterEventArgs&> OnCharacterSet;
  Vec3 SpawnPosition{0, 0, 0};
  float SizeScale = 1;
  /// A developer's switch.
  bool debugShowStats = false;
  /// Set while a test records the battle log for damage a second.
  bool debugShowDPS = false;

 private:
  void Update() override;
  void OnDetached() override;
  void OnLevelChangeCallback(const LevelChangeEventArgs& change);
  void Adopt(SceneObject& object, float height);
  template <class T>
  Handle<T> Part(Handle<T>& cached);
  template <class T>
  Handle<T> PooledPart(std::string_view prefab, float height);

  Ref<Character> character_;
  HelpPointCollection helpPoints_;
  bool inited_ = false;

  Handle<CharacterMovement> movement_;
  Handle<AINaviationAgent> aiNaviAgent_;
  Handle<AIAnimator> aiAnimator_;
  Handle<UAIManager> uai_;
  Handle<HitEffect> hitEffect_;
  Handle<AnimationEventHandler> animEventHandler_;
  Handle<Animator> actorAnimator_;
  Handle<ShadowOnGround> shadow_;
  Handle<IHealthBar> healthBar_;
  Handle<ISkillSingBar> skillSingBar_;
  Handle<ISkillPrepareBar> skillPrepareBar_;
};

}  // namespace tavu
