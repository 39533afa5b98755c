/*
 * Prepares a skill's authored nodes for use and lays configuration rows over them. Loading and the
 * copy functions end in InitAssets, which nests and numbers the behaviours and then clones the
 * whole graph into `prototypes_`. The parameter rows patch those clones, so the authored nodes
 * keep their values, while the cooldown is written to the asset itself. Running InitAssets again
 * replaces the clones, so rows applied before it have to be applied again.
 */
#include "game/skills/skill_asset.h"

#include <algorithm>
#include <set>

#include "data/records/records.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "game/skills/behaviours/add_buff_behaviour.h"
#include "game/skills/behaviours/damage_main_and_splash.h"
#include "game/skills/behaviours/play_anim_behaviour.h"
#include "game/skills/behaviours/single_target_and_splash_check.h"
#include "game/skills/skill_ai.h"
#include "game/skills/skill_condition.h"
#include "game/skills/skill_level_scaler.h"
#include "game/skills/skill_parameter.h"
#include "game/skills/timing_node.h"

namespace tavu {
namespace {

using BehaviourList = std::vector<Ref<SkillBehaviour>>;

// Goes one level down, which is as deep as NestBehaviours nests. The list shares the nodes, so a
// change made through it reaches the asset.
BehaviourList WithSubBehaviours(const BehaviourList& behaviours) {
  BehaviourList all = behaviours;
  for (const Ref<SkillBehaviour>& behaviour : behaviours) {
    all.insert(all.end(), behaviour->SubBehaviours.begin(), behaviour->SubBehaviours.end());
  }
  return all;
}

/// What the behaviour has of the scaled property; nothing if it is of another kind.
std::optional<float> ScaledProperty(const Ref<SkillBehaviour>& behaviour, const SkillLevelScaler& scaler) {
  if (scaler.PropType == SkillPropertyType::PerformCount) return static_cast<float>(behaviour->PerformCount);
  if (const auto damage = behaviour.As<DamageMainAndSplash>()) {
    if (scaler.PropType == SkillPropertyType::DamageBaseValue) return damage->skillDamage->BaseValue();
    if (scaler.PropType == SkillPropertyType::DamageLinkValue) return damage->skillDamage->LinkValue();
  }
  if (scaler.PropType == SkillPropertyType::BuffParam && behaviour.As<AddBuffBehaviour>()) {
    const auto input = std::ranges::find(behaviour->InputParams, scaler.ComponentId, &InputParameter::ParamId);
    if (input != behaviour->InputParams.end()) return NumberOf(input->ParamValue);
  }
  return std::nullopt;
}

Ref<PlayAnimBehaviour> AsSingAnimation(const Ref<SkillBehaviour>& behaviour) {
  const auto animation = behaviour.As<PlayAnimBehaviour>();
  return animation && animation->AnimType == SkillAnimationType::Sing ? animation : nullptr;
}

// A number that is zero or negative in the row leaves the present value alone. The link value is
// written whenever `mod_value` isn't empty, and so can also be set to 0.
void PatchBehaviour(const Ref<SkillBehaviour>& behaviour, const skill_parameter_config& row) {
  if (const auto check = behaviour.As<SingleTargetAndSplashCheck>()) {
    if (row.check_angle >= 1) check->CheckAngle = row.check_angle;
    if (row.check_range > 0) check->CheckRadius = row.check_range;
  }
  if (const auto damage = behaviour.As<DamageMainAndSplash>()) {
    if (row.damage_type >= 1) damage->skillDamage->DamageType = static_cast<SkillDamageType>(row.damage_type);
    if (!row.mod_value.empty()) damage->skillDamage->SetLinkValue(row.link_value);
  }
  if (const auto sing = AsSingAnimation(behaviour); sing && row.sing_time > 0) sing->AnimLength = row.sing_time;
}

}  // namespace

// The braces fill the struct by position, so this order must follow the order in which SkillGraph
// declares its lists.
SkillGraph SkillGraph::Copy() const {
  return {CloneNodes(Behaviours),   CloneNodes(Conditions), CloneNodes(AIs),
          CloneNodes(LevelScalers), CloneNodes(Parameters), CloneNodes(TimingNodes)};
}

void SkillGraph::RecycleAll() {
  RecycleNodes(Behaviours);
  RecycleNodes(Conditions);
  RecycleNodes(AIs);
  RecycleNodes(LevelScalers);
  RecycleNodes(Parameters);
  RecycleNodes(TimingNodes);
}

// Adds the scaler's value for the level to the unscaled one: a cooldown of 8 and a scaler that
// gives -1.5 make 6.5. A `ComponentId` above 0 admits just the behaviour with that id.
// ScaledProperty has nothing for cooldown and range, so `value_or` keeps the base set here.
float SkillGraph::LevelupParam(int level, int index, float coolDown, float castRange) const {
  if (index < 0 || index >= std::ssize(LevelScalers)) return 0;
  const SkillLevelScaler& scaler = *LevelScalers[index];
  float base = 0;
  if (scaler.PropType == SkillPropertyType::CoolDown) base = coolDown;
  if (scaler.PropType == SkillPropertyType::Range) base = castRange;
  for (const Ref<SkillBehaviour>& behaviour : Behaviours) {
    if (scaler.ComponentId > 0 && behaviour->Id() != scaler.ComponentId) continue;
    base = ScaledProperty(behaviour, scaler).value_or(base);
    // For the other properties the last match counts.
    if (scaler.PropType == SkillPropertyType::PerformCount) break;
  }
  return base + scaler.GetValue(level);
}

TAVU_REFLECT(SkillAsset, BaseDatabaseAsset, Description, IconName, Type, BaseType, skillAlignment, CastTargetType,
             CoolDown, CastRange, PerformCount, RelatedSkillId, ShowCastText, Behaviours, Conditions, AIs, LevelScalers,
             Parameters, TimingNodes);

// Nesting comes before numbering because children find their parents by the authored ids, which
// numbering may change. The prototypes are cloned last, from nodes that have their final ids and
// places.
void SkillAsset::InitAssets() {
  std::erase_if(TimingNodes, [](const Ref<TimingNode>& node) { return !node->IsValid(); });
  NestBehaviours();
  NumberBehaviours();
  prototypes_.RecycleAll();
  prototypes_ = Copy();
}

// Children are set aside first, so one may stand before its parent in the list. Parents are sought
// at the top level alone: given 1, 2 under 1, and 3 under 2, behaviour 2 moves into 1, while 3 is
// logged and left out.
void SkillAsset::NestBehaviours() {
  BehaviourList children;
  for (const Ref<SkillBehaviour>& behaviour : std::exchange(Behaviours, {})) {
    (behaviour->ParentId > 0 ? children : Behaviours).push_back(behaviour);
  }
  for (const Ref<SkillBehaviour>& child : children) {
    if (const Ref<SkillBehaviour> parent = GetBehaviourById(child->ParentId)) {
      parent->SubBehaviours.push_back(child);
    } else {
      LogError("Skill Behaviour Infinite loop!! Skill {} ({}) has no top-level behaviour {}", Id, Name,
               child->ParentId);
    }
  }
}

// The first holder of a top-level id keeps it; later ones are numbered past the highest id in use.
// Top-level ids 1, 1 and 0 with a sub-behaviour 4 become 1, 5 and 6.
void SkillAsset::NumberBehaviours() {
  const BehaviourList all = WithSubBehaviours(Behaviours);
  int lastId = 0;
  for (const Ref<SkillBehaviour>& behaviour : all) lastId = std::max(lastId, behaviour->Id());
  std::set<int> topLevelIds;
  for (const Ref<SkillBehaviour>& behaviour : Behaviours) {
    if (!topLevelIds.insert(behaviour->Id()).second) behaviour->SetId(0);
  }
  for (const Ref<SkillBehaviour>& behaviour : all) {
    if (behaviour->Id() < 1) behaviour->SetId(++lastId);
    // The parent may just have got a new id, so the links to it are written again from the
    // nesting.
    for (const Ref<SkillBehaviour>& sub : behaviour->SubBehaviours) sub->ParentId = behaviour->Id();
    for (const Ref<SkillCondition>& condition : behaviour->Conditions) condition->ParentId = behaviour->Id();
  }
}

Ref<SkillBehaviour> SkillAsset::GetBehaviourById(int id) const { return FindNodeById(Behaviours, id); }

void SkillAsset::CopyFrom(const BaseDatabaseAsset& other) {
  // The tuple holds copies, not references, so the values survive CopyFields and can be put back.
  const auto kept = std::tuple(Description, RelatedSkillId, Lock);
  CopyFields(other, *this);
  std::tie(Description, RelatedSkillId, Lock) = kept;
  InitAssets();
}

void SkillAsset::CopyComponentFrom(const BaseDatabaseAsset& other, int componentId) {
  if (const Ref<SkillBehaviour> behaviour = dynamic_cast<const SkillAsset&>(other).GetBehaviourById(componentId)) {
    Behaviours.push_back(CloneNode(*behaviour));
  }
  InitAssets();
}

void SkillAsset::CopyLevelFrom(const SkillAsset& other) {
  LevelScalers = CloneNodes(other.LevelScalers);
  InitAssets();
}

void SkillAsset::UpdateByPrototype(const skill_config& row) {
  Id = row.id;
  Name = row.name;
  IconName = row.icon;
  Description = row.descripition;
}

void SkillAsset::UpdateByPrototype(const rune_config& row) {
  Id = row.id;
  Name = row.name;
  BaseType = SkillBaseType::Rune;
  RelatedSkillId = row.skillid;
  IconName = row.icon;
  Description = row.descripition;
}

void SkillAsset::UpdateByPrototype(const skill_parameter_config& row) {
  // Rows from level 1 up feed the scalers and nothing else. What follows is for the base row.
  if (row.level >= 1) {
    for (const Ref<SkillLevelScaler>& scaler : prototypes_.LevelScalers) scaler->UpdateByPrototype(row);
    return;
  }
  if (row.cd > 0) CoolDown = row.cd;
  if (const auto range = FindNode<SkillConditionRange>(prototypes_.Conditions); range && row.cast_range > 0) {
    range->Range = row.cast_range;
  }
  for (const Ref<SkillBehaviour>& behaviour : prototypes_.Behaviours) {
    if (const auto addBuff = behaviour.As<AddBuffBehaviour>(); addBuff && row.buff >= 1) {
      addBuff->BuffId = row.buff;
      return;
    }
    PatchBehaviour(behaviour, row);
  }
}

void SkillAsset::UpdateByPrototype(const pet_battle_skill_config& row) {
  if (row.cast_time <= 0) return;
  const auto sing =
      std::ranges::find_if(prototypes_.Behaviours, [](const auto& node) { return !!AsSingAnimation(node); });
  if (sing != prototypes_.Behaviours.end()) AsSingAnimation(*sing)->AnimLength = row.cast_time;
}

// The cooldown and cast range come from the asset's own fields, the behaviours and scalers from
// the patched prototypes.
float SkillAsset::GetLevelupParam(int level, int index) const {
  return prototypes_.LevelupParam(level, index, CoolDown, CastRange);
}

}  // namespace tavu
