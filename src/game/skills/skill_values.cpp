/*
 * Works out the numbers and texts that a skill shows to the rest of the game, and takes in changes
 * to them. Values that depend on the level are a base plus what the level scalers add, so the
 * level has to be set through `SetLevel`. Changes by parameter or patch pass through a
 * `SkillParameter`, which comes back here for input parameters and for the skill's basic
 * properties. The AI hints are asked in the order of the graph.
 */
#include "game/skills/skill.h"

#include <algorithm>

#include "data/prototype_storage.h"
#include "engine/core/log.h"
#include "game/character/icons.h"
#include "game/skills/behaviours/skill_behaviour.h"
#include "game/skills/skill_ai.h"
#include "game/skills/skill_level_scaler.h"
#include "game/skills/skill_parameter.h"

namespace tavu {

std::string Skill::SkillName() const {
  if (!IsRune()) return Name;
  const Ref<skill_config> related = PrototypeStorage::Instance().dict_skill_config.Get(RelatedSkillId);
  // A rune whose related row is missing gets an empty name, not its own.
  if (!related) LogError("no skill config found with id: {}", RelatedSkillId);
  return related ? related->name : "";
}

Ref<gui::Sprite> Skill::Icon() const { return IconOrDummy(IconName); }

// Storing the level alone would leave the scalers, and with them the cooldown, at the previous
// one.
void Skill::SetLevel(int level) {
  life_.level = level;
  for (const Ref<SkillLevelScaler>& scaler : graph_.LevelScalers) scaler->ScaleStat(level);
}

// The result is kept in `life_`, where 0 means not worked out yet. Unlock rows for levels 2, 3 and
// 5 give 5, in whatever order they come; a skill without a config row gets 1.
int Skill::LevelMax() const {
  if (life_.levelMax != 0) return life_.levelMax;
  const PrototypeStorage& tables = PrototypeStorage::Instance();
  if (!tables.dict_skill_config.Get(Id())) return life_.levelMax = 1;
  for (const Ref<skill_unlock_config>& row : tables.dict_skill_unlock_config) {
    if (row->skill_id == Id()) life_.levelMax = std::max(life_.levelMax, row->skill_level);
  }
  return life_.levelMax;
}

void Skill::UpdateByStorage(const skill_info& info) { SetLevel(info.skill_level); }

// The record's content is not used: an owned rune is at level 1, and `SetLevel` still runs its
// scalers.
void Skill::UpdateByStorage(const rune_info& /*info*/) { SetLevel(1); }

// A base of 10 with two cooldown scalers worth -2 and -0.5 gives 7.5.
float Skill::CD() const { return life_.cd + GetLevelScalerValue(SkillPropertyType::CoolDown); }

float Skill::CheckRange() const {
  // The first behaviour that has a range decides, even if a later one reaches further.
  for (const Ref<SkillBehaviour>& behaviour : graph_.Behaviours) {
    if (const std::optional<float> radius = behaviour->CheckRange()) return *radius;
  }
  return 0;
}

float Skill::GetLevelScalerValue(SkillPropertyType type) const {
  float sum = 0;
  for (const Ref<SkillLevelScaler>& scaler : graph_.LevelScalers) {
    if (scaler->PropType == type) sum += scaler->Value();
  }
  return sum;
}

float Skill::GetLevelScalerValue(SkillPropertyType type, int componentId) const {
  float sum = 0;
  for (const Ref<SkillLevelScaler>& scaler : graph_.LevelScalers) {
    if (scaler->PropType == type && scaler->ComponentId == componentId) sum += scaler->Value();
  }
  return sum;
}

// Gives the first scaler of the type, whereas `GetLevelScalerValue` adds up all of them.
Ref<SkillLevelScaler> Skill::GetScaler(SkillPropertyType type) const {
  const auto found = std::ranges::find(graph_.LevelScalers, type, &SkillLevelScaler::PropType);
  return found != graph_.LevelScalers.end() ? *found : nullptr;
}

// Hands over the base cooldown, not `CD()`, which already contains the share of the present level.
float Skill::GetLevelupParam(int level, int index) const {
  return graph_.LevelupParam(level, index, life_.cd, CastRange());
}

void Skill::SetParam(int id, const ParameterValue& value) {
  // The search goes on after a match, so parameters that share an id let one knob turn several
  // properties.
  for (const Ref<SkillParameter>& parameter : graph_.Parameters) {
    if (parameter->Id() == id) parameter->ApplyParam(value);
  }
}

void Skill::SetInputParam(int id, const ParameterValue& value) {
  const auto overwrite = [&](SkillBehaviour& behaviour) {
    for (InputParameter& input : behaviour.InputParams) {
      if (input.Id == id) input.ParamValue = value;
    }
  };
  // Reaches the behaviours and their direct subs, no deeper. One id may occur in many of them, and
  // each occurrence is overwritten.
  for (const Ref<SkillBehaviour>& behaviour : graph_.Behaviours) {
    overwrite(*behaviour);
    for (const Ref<SkillBehaviour>& sub : behaviour->SubBehaviours) overwrite(*sub);
  }
}

void Skill::ApplyPatch(const skill_patch_config& patch) {
  SkillParameter parameter;
  // The patch stores the type as a number, so renumbering `SkillParameterType` would change what
  // existing patches aim at.
  parameter.ParamType = static_cast<SkillParameterType>(patch.component_type);
  parameter.ComponentId = patch.component_id;
  parameter.SubComponentId = patch.component_sub_id;
  parameter.ParamName = patch.field_name;
  // Without a parent skill, `ApplyParam` would return at once.
  parameter.SetParentSkill(RefTo(this));
  parameter.ApplyParam(patch.value);
}

void Skill::DescribeParameters(GameParameters& parameters) {
  // A parameter without a name picks by position, so changing the order of these three redirects
  // it.
  parameters.Add("CastRange", life_.castRange);
  // Reading gives the cooldown with the level's share, which is no single field, hence the pair of
  // functions.
  parameters.Add("CD", [this] { return CD(); }, [this](float seconds) { SetCD(seconds); });
  parameters.Add("PerformCount", PerformCount);
}

bool Skill::IsSequenceSkill() const { return HasNode<SkillAISequence>(graph_.AIs); }

float Skill::PrepareTime() const {
  const auto sequence = FindNode<SkillAISequence>(graph_.AIs);
  // A 0 can also come from a sequence with no preparation; `IsSequenceSkill` tells the two apart.
  return sequence ? sequence->PrepareTime : 0;
}

int Skill::SequencePriority() const {
  const auto sequence = FindNode<SkillAISequence>(graph_.AIs);
  return sequence ? sequence->Priority : 0;
}

// Only hints to the processor to load these members into its cache. It changes no state, and helps
// only if some time passes before they are read.
void Skill::FetchEarly() const {
  __builtin_prefetch(&skillAlignment);
  __builtin_prefetch(&IsActive);
  __builtin_prefetch(&NextSkill);
  __builtin_prefetch(&PVERuneSkill);
  __builtin_prefetch(&graph_.Behaviours);
  __builtin_prefetch(&graph_.AIs);
  __builtin_prefetch(&life_.caster);
}

bool Skill::CheckAI() {
  // True for a skill without hints.
  return std::ranges::all_of(graph_.AIs, [](const Ref<SkillAI>& hint) { return hint->IsValid(); });
}

Ref<Character> Skill::GetAITarget() {
  for (const Ref<SkillAI>& hint : graph_.AIs) {
    // The first hint that names a target wins, so the order of the hints is their priority.
    if (Ref<Character> target = hint->GetPreferTarget()) return target;
  }
  return nullptr;
}

}  // namespace tavu
