#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"
#include "game/character/character_events.h"
#include "game/skills/game_parameters.h"
#include "game/skills/skill_asset.h"
#include "game/skills/skill_result.h"
#include "shell/object_pool.h"

namespace tavu {

namespace gui {
struct Sprite;
}
class Job;
class Routine;
struct rune_info;
struct skill_info;
struct skill_patch_config;

/// What a skill merely stores. Recycling puts all of it back as it is here.
struct SkillFields {
  Ref<SkillAsset> skillAsset;
  std::string Name;
  std::string Description;
  std::string IconName;
  SkillBaseType BaseType = SkillBaseType::None;
  SkillAlignment skillAlignment = SkillAlignment::None;
  SkillTargetType CastTargetType = SkillTargetType::None;
  /// The skill that a rune stands for.
  int RelatedSkillId = 0;
  /// The passes of one cast; 0 and 1 both mean one.
  int PerformCount = 0;
  /// The length of its charge-up animation.
  float SingDuration = 0;

  /// It is equipped and may be used now.
  bool IsActive = false;
  bool IsFinished = false;
  int PerformedCount = 0;
  /// Storage for its behaviours.
  int SavedValue = 0;
  /// What the target checks have found during this cast.
  std::vector<Ref<SkillBehaviourResult>> SkillResults;
  /// The last hit, of any skill, that it heard of. Its `Result` is empty before the first.
  SkillResultArgs lastSkillResult;

  /// The follow-up that this skill opens; 0 for none.
  int NextActiveSkillId = 0;
  Ref<Skill> NextSkill;
  /// On a follow-up: the skill that opens it.
  int ParentSkillId = 0;
  Ref<Skill> ParentSkill;
  /// The casts that the open window allows, and those made.
  int NextSkillActiveCount = 0;
  int NextSkillCastedCount = 0;

  Ref<Skill> PVERuneSkill;
  Ref<Skill> PVPRuneSkill;
};

/// A character's bags hold one skill for each id as a template, which carries the level, the runes and the activation.
/// What is cast is a `Clone`, which recycles itself. See docs/skills.md.
class Skill : public IObjectPoolMethods, public SkillFields {
 public:
  /// The cast range of a skill that has none.
  static constexpr float MeleeRange = 1;

  Skill() = default;
  Skill(const Skill&) = delete;
  Skill& operator=(const Skill&) = delete;

  // Building (skill.cpp)

  /// For a fresh or recycled object; does nothing without an asset.
  void InitWithAsset(const Ref<SkillAsset>& asset);
  /// The pool calls these when given an asset or an id.
  void SetupObject(const Ref<SkillAsset>& asset) { InitWithAsset(asset); }
  virtual void SetupObject(int id);
  /// Takes the settings, the level and copies of the nodes, but no links and no state.
  void CopyFrom(const Skill& skill);
  /// A copy to cast, with the caster, the target and the activation; empty if the skill's asset is missing.
  virtual Ref<Skill> Clone();
  void Recycle() override;
  void ClearEvents();

  const std::vector<Ref<SkillBehaviour>>& SkillBehaviours() const { return graph_.Behaviours; }
  const std::vector<Ref<SkillCondition>>& SkillConditions() const { return graph_.Conditions; }
  const std::vector<Ref<SkillAI>>& AIs() const { return graph_.AIs; }
  const std::vector<Ref<SkillLevelScaler>>& LevelScalers() const { return graph_.LevelScalers; }
  const std::vector<Ref<SkillParameter>>& SkillParameters() const { return graph_.Parameters; }
  const std::vector<Ref<TimingNode>>& TimingNodes() const { return graph_.TimingNodes; }

  // The skill takes over the node.
  void AddBehaviour(const Ref<SkillBehaviour>& behaviour);
  void AddCondition(const Ref<SkillCondition>& condition);
  void AddAI(const Ref<SkillAI>& ai);
  void AddLevelScaler(const Ref<SkillLevelScaler>& scaler);
  void AddParameter(const Ref<SkillParameter>& parameter);

  // Values (skill_values.cpp)

  SkillType Type() const { return life_.type; }
  bool IsRune() const { return BaseType == SkillBaseType::Rune || BaseType == SkillBaseType::RuneNextSkill; }
  /// The id of its `Skill` cooldown.
  int CoolDownId() const { return IsRune() ? RelatedSkillId : Id(); }
  /// The id of its `SkillBehaviour` cooldown.
  int BehaviourCoolDownId() const { return RelatedSkillId > 0 ? RelatedSkillId : Id(); }
  /// The name to show: a rune has its related skill's.
  std::string SkillName() const;
  Ref<gui::Sprite> Icon() const;

  int Level() const { return life_.level; }
  void SetLevel(int level);
  int LevelMax() const;
  void UpdateByStorage(const skill_info& info);
  virtual void UpdateByStorage(const rune_info& info);

  /// The base cooldown plus the level's bonus. The setter changes the base.
  float CD() const;
  void SetCD(float seconds) { life_.cd = seconds; }
  float CastRange() const { return life_.castRange; }
  void SetCastRange(float range) { life_.castRange = range; }
  /// The radius of its first target check; 0 without one.
  float CheckRange() const;

  /// The sum of the level's bonuses to a property, or of those for one component.
  float GetLevelScalerValue(SkillPropertyType type) const;
  float GetLevelScalerValue(SkillPropertyType type, int componentId) const;
  Ref<SkillLevelScaler> GetScaler(SkillPropertyType type) const;
  /// The value at `level` of what the level scaler at `index` scales.
  float GetLevelupParam(int level, int index) const;

  /// Turns the parameters of that number.
  void SetParam(int id, const ParameterValue& value);
  /// Overwrites the behaviours' input parameters of that id.
  void SetInputParam(int id, const ParameterValue& value);
  void ApplyPatch(const skill_patch_config& patch);
  void DescribeParameters(GameParameters& parameters);

  /// It has a sequence hint, which gives the other two; they are 0 without one.
  bool IsSequenceSkill() const;
  float PrepareTime() const;
  int SequencePriority() const;
  /// Every AI hint agrees.
  bool CheckAI();
  /// Starts fetching what the AI's trials read of it, so that the fetches of several skills overlap.
  void FetchEarly() const;
  /// The first target that a hint prefers; may be empty.
  Ref<Character> GetAITarget();

  // Activation and follow-ups (skill_activation.cpp)

  /// Activates an equipped skill; does nothing if it is active.
  void Init(const Ref<Character>& chara);
  void Shutdown();
  void PreloadAssets();

  /// The rune for the caster's active bag; may be empty.
  const Ref<Skill>& RuneSkill() const;
  void SetRuneSkill(const Ref<Skill>& skill, bool pvp) { (pvp ? PVPRuneSkill : PVERuneSkill) = skill; }

  /// On a follow-up that has its caster: opens its window, until the time is up or a cast exceeds the count.
  void ActiveNextSkill(float activeTime, int activeCount);
  bool IsNextSkillWindowOpen() const { return static_cast<bool>(life_.activeSkillJob); }
  /// Closes the window, which starts its own and its opener's cooldowns.
  void DisableThisSkillAndActiveParentSkill();

  // Casting (skill_cast.cpp)

  const Ref<Character>& Caster() const { return life_.caster; }
  void SetCaster(const Ref<Character>& caster) { life_.caster = caster; }
  const Ref<Character>& CastTarget() const { return life_.castTarget; }
  void SetCastTarget(const Ref<Character>& target) { life_.castTarget = target; }

  /// Everything but the range.
  bool CheckConditions();
  bool CheckCoolDown() const;
  bool CheckCastRange() const;
  bool CheckAlignment(const Ref<Character>& target) const;

  /// Checks none of those. It is refused, and recycled at once, if the caster is busy or dead or the target has no
  /// body; either way the caller is done with it. The target may be empty.
  void Cast(const Ref<Character>& caster, const Ref<Character>& target);
  void StopCast();
  void StopCastNextFrame();
  /// Starts the cooldowns of this skill and of those that opened it.
  void DoCoolDown(Character& caster) const;

  // For behaviours.

  /// Returns whether a blocking behaviour has that timing.
  bool PerformByTiming(SkillTiming timing, std::string_view timingName = {});
  void StopPerformByTiming(SkillTiming timing);
  void OnBehaviourTriggerTiming(SkillBehaviour& behaviour);
  void OnBehaviourFinished(SkillBehaviour& behaviour);
  void OnBehaviourSingBegin(SkillBehaviour& behaviour);
  void OnBehavoiurSingEnd(SkillBehaviour& behaviour);
  void OnSingSuccessCallback(SkillBehaviour& behaviour);
  void OnStrikeTiming() { PerformByTiming(SkillTiming::Striking); }
  void AddResult(const Ref<SkillBehaviourResult>& result) { SkillResults.push_back(result); }
  /// Follows `AddResult`.
  void OnAddSkillResult(const Ref<SkillBehaviourResult>& result);
  /// A listener for the hit event of its projectiles.
  void OnProjectileHitCallback(const BehaviourCheckResultArgs& args);
  void TriggerSkillMadeDamageEvent(const Ref<Damage>& damage, const Ref<Character>& target) {
    OnSkillMadeDamage.Raise({damage, target});
  }

  Signal<> OnBeginCast;
  Signal<> OnSkillFinish;
  Signal<const DamageEventArgs&> OnSkillMadeDamage;

 protected:
  /// Makes `copy` ready to be cast in this skill's place.
  void FillClone(Skill& copy) const;

 private:
  /// The private state of one stay outside the pool.
  struct Life {
    SkillType type = SkillType::None;
    int level = 0;
    mutable int levelMax = 0;
    float cd = 0;
    float castRange = 0;
    Ref<Character> caster;
    Ref<Character> castTarget;
    bool isCast = false;
    bool isStopped = false;
    Handle<Job> autoDestroyJob;
    Handle<Job> stopCastNextFrameJob;
    Handle<Job> activeSkillJob;
  };

  void AddCopiesOf(const SkillGraph& graph);
  void InitSkillData();
  /// By position, since performing one behaviour may change the list.
  template <class Visitor>
  void ForEachBehaviour(Visitor visit) {
    for (std::size_t i = 0; i < graph_.Behaviours.size(); ++i) visit(*Ref(graph_.Behaviours[i]));
  }

  void LinkNextSkill();
  void ActivateParentSkill();
  void OnCastSkillCallback(const SkillCastEventArgs& args);
  Routine CloseWindowAfter(float seconds);

  void SkillReset();
  void ResetBehaviours();
  bool BeginPerform();
  void BeginNextPass();
  void SkillEnd();
  void ReleaseCaster();
  bool NeedsHitResults() const;
  void OnSkillResultCallback(const SkillResultArgs& args);
  void PerformSkillResultBehaviour(SkillTiming timing, const SkillResult& result);
  Routine StopAfterOneFrame();
  Routine AutoDestroy();

  SkillGraph graph_;
  Life life_;
};

/// A variant of one of the character's skills, which is cast in its place.
class SkillRune final : public Skill {
 public:
  using Skill::SetupObject;
  using Skill::UpdateByStorage;

  void SetupObject(int id) override;
  Ref<Skill> Clone() override;
  void Recycle() override;
  void UpdateByStorage(const rune_info& info) override;
  /// Turns parameters 1 to 4 to their values at that rune level, except those that come to 0.
  void ApplyRuneParams(const rune_config& config, int runeLevel);

  /// Its own level; `Level` is its related skill's.
  int RuneLevel = 0;
};

}  // namespace tavu
