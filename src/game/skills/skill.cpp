/*
 * Builds skills and runes from assets, clones them for casting and clears them for the pool. An
 * asset and an existing skill both go through `AddCopiesOf`, which copies the nodes and hands each
 * to an `Add` method that links it to its new owner. `Clone` copies the live skill instead of its
 * asset, so changes made to the template reach the cast. `Recycle` undoes all of this, in an order
 * that matters.
 */
#include "game/skills/skill.h"

#include <array>

#include "data/prototype_storage.h"
#include "engine/core/log.h"
#include "game/skills/behaviours/active_next_skill_behaviour.h"
#include "game/skills/behaviours/play_anim_behaviour.h"
#include "game/skills/skill_ai.h"
#include "game/skills/skill_condition.h"
#include "game/skills/skill_database.h"
#include "game/skills/skill_level_scaler.h"
#include "game/skills/skill_manager.h"
#include "game/skills/skill_parameter.h"
#include "game/skills/timing_node.h"
#include "shell/job.h"

namespace tavu {

void Skill::InitWithAsset(const Ref<SkillAsset>& asset) {
  if (!asset) return;
  skillAsset = asset;
  SetId(asset->Id);
  Name = asset->Name;
  Description = asset->Description;
  IconName = asset->IconName;
  BaseType = asset->BaseType;
  skillAlignment = asset->skillAlignment;
  CastTargetType = asset->CastTargetType;
  RelatedSkillId = asset->RelatedSkillId;
  PerformCount = asset->PerformCount;
  life_.type = asset->Type;
  life_.cd = asset->CoolDown;
  life_.castRange = asset->CastRange;
  AddCopiesOf(*asset);
  // Comes after the nodes are added, since it searches the conditions for a cooldown and a range.
  InitSkillData();
}

void Skill::InitSkillData() {
  // A cooldown condition from the asset is kept and no second one is added. `CopyFrom` skips this
  // step, because the copied nodes already include the condition.
  if (CD() > 0 && Type() == SkillType::CastSkill && !FindNode<SkillConditionCooldown>(graph_.Conditions)) {
    AddCondition(ObjectPool<SkillConditionCooldown>::Instance().GetObjectFromPool());
  }
  // The range condition only fills in for a cast range of 0; a range set on the asset wins.
  if (const auto range = FindNode<SkillConditionRange>(graph_.Conditions); range && CastRange() == 0) {
    SetCastRange(range->Range);
  }
}

void Skill::SetupObject(int id) {
  const Ref<SkillAsset> asset = SkillDatabase::Instance().GetById(id);
  if (!asset) LogWarning("SkillError: Skill Asset not exist! Id = {}", id);
  InitWithAsset(asset);
}

void Skill::AddCopiesOf(const SkillGraph& graph) {
  // The old nodes go before the new ones are copied, so `graph` must not be this skill's own
  // `graph_`.
  graph_.RecycleAll();
  SkillGraph copy = graph.Copy();
  // A cast clones its skill, so its lists are sized once.
  graph_.Conditions.reserve(copy.Conditions.size());
  graph_.Behaviours.reserve(copy.Behaviours.size());
  graph_.AIs.reserve(copy.AIs.size());
  graph_.LevelScalers.reserve(copy.LevelScalers.size());
  graph_.Parameters.reserve(copy.Parameters.size());
  for (const auto& condition : copy.Conditions) AddCondition(condition);
  for (const auto& behaviour : copy.Behaviours) AddBehaviour(behaviour);
  for (const auto& ai : copy.AIs) AddAI(ai);
  for (const auto& scaler : copy.LevelScalers) AddLevelScaler(scaler);
  for (const auto& parameter : copy.Parameters) AddParameter(parameter);
  // Timing nodes are moved over as a list and, unlike the others, get no parent skill here.
  graph_.TimingNodes = std::move(copy.TimingNodes);
}

void Skill::AddBehaviour(const Ref<SkillBehaviour>& behaviour) {
  if (!behaviour) return LogError("Error: Adding null behaviour!");
  behaviour->SetParentSkill(RefTo(this));
  graph_.Behaviours.push_back(behaviour);
  // With several openers or charge-up animations, the last one added decides. `CopyFrom` does not
  // copy `SingDuration`, since adding the copied behaviours sets it again.
  if (const auto opener = behaviour.As<ActiveNextSkillBehaviour>()) NextActiveSkillId = opener->NextSkillId;
  const auto animation = behaviour.As<PlayAnimBehaviour>();
  if (animation && animation->AnimType == SkillAnimationType::Sing) SingDuration = animation->AnimLength;
}

void Skill::AddCondition(const Ref<SkillCondition>& condition) {
  condition->SetParentSkill(RefTo(this));
  graph_.Conditions.push_back(condition);
}

void Skill::AddAI(const Ref<SkillAI>& ai) {
  ai->SetParentSkill(RefTo(this));
  graph_.AIs.push_back(ai);
}

void Skill::AddLevelScaler(const Ref<SkillLevelScaler>& scaler) {
  // Scales by the level at the time of adding, so the level must be set first, as `CopyFrom` does
  // before it copies the nodes.
  scaler->ScaleStat(Level());
  scaler->SetParentSkill(RefTo(this));
  graph_.LevelScalers.push_back(scaler);
}

void Skill::AddParameter(const Ref<SkillParameter>& parameter) {
  parameter->SetParentSkill(RefTo(this));
  graph_.Parameters.push_back(parameter);
}

void Skill::CopyFrom(const Skill& skill) {
  skillAsset = skill.skillAsset;
  SetId(skill.Id());
  Name = skill.Name;
  Description = skill.Description;
  IconName = skill.IconName;
  BaseType = skill.BaseType;
  skillAlignment = skill.skillAlignment;
  CastTargetType = skill.CastTargetType;
  RelatedSkillId = skill.RelatedSkillId;
  NextActiveSkillId = skill.NextActiveSkillId;
  PerformCount = skill.PerformCount;
  life_.type = skill.Type();
  life_.level = skill.Level();
  // The copy adds the level's bonus a second time, which the balance of existing skills relies on.
  life_.cd = skill.CD();
  life_.castRange = skill.CastRange();
  AddCopiesOf(skill.graph_);
}

// The links to the follow-up, the opener and the runes are not copied, nor are the jobs, so a
// fresh clone has no open window of its own.
void Skill::FillClone(Skill& copy) const {
  copy.CopyFrom(*this);
  copy.IsActive = IsActive;
  copy.SetCaster(Caster());
  copy.SetCastTarget(CastTarget());
  copy.NextSkillActiveCount = NextSkillActiveCount;
  copy.NextSkillCastedCount = NextSkillCastedCount;
}

Ref<Skill> Skill::Clone() {
  // The asset only decides whether a clone is made; its values are not read.
  if (!SkillDatabase::Instance().GetById(Id())) return nullptr;
  const Ref<Skill> copy = SkillManager::CreateEmptySkill();
  FillClone(*copy);
  return copy;
}

void Skill::ClearEvents() {
  OnBeginCast.Clear();
  OnSkillFinish.Clear();
  OnSkillMadeDamage.Clear();
}

void Skill::Recycle() {
  // A rune can be in both the skill bag and the rune bag.
  if (IsInPool()) return;
  // Its nodes may be its last holders.
  const Ref<Skill> self = RefTo(this);
  // Must run before the fields are reset, because closing the window needs the caster and the
  // opener.
  if (BaseType == SkillBaseType::NextSkill && IsActive && IsNextSkillWindowOpen()) {
    DisableThisSkillAndActiveParentSkill();
  }
  lastSkillResult.Recycle();
  ClearEvents();
  // The handles are lost once `life_` is reset, so a job left running could no longer be stopped
  // from here and would resume on a recycled skill.
  for (Handle<Job>* job : {&life_.autoDestroyJob, &life_.stopCastNextFrameJob, &life_.activeSkillJob}) Job::Kill(*job);
  // A behaviour that reports its finish as it is recycled must not end the cast again.
  life_.isCast = false;
  graph_.RecycleAll();

  // Assigns only the `SkillFields` part. The signals and nodes lie outside it and are cleared
  // above, so a new member of `Skill` itself needs its own reset.
  static_cast<SkillFields&>(*this) = {};
  life_ = {};
  SetId(0);
  ExpireHandles();
  Dispose();
}

void SkillRune::SetupObject(int id) {
  const Ref<SkillAsset> asset = SkillRuneDatabase::Instance().GetById(id);
  if (!asset) LogWarning("SkillError: Rune Asset not exist! Id = {}", id);
  InitWithAsset(asset);
}

Ref<Skill> SkillRune::Clone() {
  if (!SkillRuneDatabase::Instance().GetById(Id())) return nullptr;
  const Ref<Skill> copy = SkillManager::CreateEmptyRune();
  FillClone(*copy);
  return copy;
}

void SkillRune::Recycle() {
  // `RuneLevel` belongs to neither `SkillFields` nor `Life`, so the base class does not reset it.
  RuneLevel = 0;
  Skill::Recycle();
}

void SkillRune::UpdateByStorage(const rune_info& info) {
  // The level is stored even if the rune has no config; the parameters then stay as they are.
  RuneLevel = info.level;
  if (const Ref<rune_config> config = PrototypeStorage::Instance().dict_rune_config.Get(info.rune_id)) {
    ApplyRuneParams(*config, info.level);
  }
}

void SkillRune::ApplyRuneParams(const rune_config& config, int runeLevel) {
  // Rune level 1 gives the plain base values. A base of 10 with 2 per level comes to 10 + 3 * 2 =
  // 16 at level 4.
  const auto steps = static_cast<float>(runeLevel - 1);
  const std::array values = {config.param_value1 + steps * config.param_value1_per_level,
                             config.param_value2 + steps * config.param_value2_per_level,
                             config.param_value3 + steps * config.param_value3_per_level,
                             config.param_value4 + steps * config.param_value4_per_level};
  for (int i = 0; i < std::ssize(values); ++i) {
    // Index 0 is parameter 1. A sum of 0 leaves the parameter at its present value, even if base
    // and bonus merely cancel out.
    if (values[i] != 0) SetParam(i + 1, values[i]);
  }
}

}  // namespace tavu
