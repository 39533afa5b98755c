/*
 * Turns a numbered knob into writes on a live buff. `SetParam` and `AddParam` hand a value to each
 * parameter of that id, which finds its targets among the buff, its behaviours and its conditions,
 * and writes the property it names there. The `Parameter` kind goes back to the buff instead,
 * which writes the value into the inputs of its behaviours. Levels enter through `SetParam`,
 * patches through a temporary parameter. A parameter needs its parent buff before a value is
 * applied or added.
 */
#include "game/buffs/buff_parameter.h"

#include <algorithm>

#include "data/prototype_storage.h"
#include "engine/core/reflect.h"
#include "game/buffs/behaviours/buff_behaviour.h"
#include "game/buffs/buff.h"
#include "game/buffs/buff_condition.h"
#include "game/skills/skill_asset.h"

namespace tavu {
namespace {

/// The buff's own come before those of its behaviours.
Ref<BuffCondition> FindCondition(const std::vector<Ref<BuffBehaviour>>& behaviours,
                                 const std::vector<Ref<BuffCondition>>& conditions, int id) {
  Ref<BuffCondition> found = FindNodeById(conditions, id);
  for (const Ref<BuffBehaviour>& behaviour : behaviours) {
    if (!found) found = FindNodeById(behaviour->Conditions, id);
  }
  return found;
}

/// `current` unless both are numbers.
ParameterValue Sum(const ParameterValue& current, const ParameterValue& added) {
  // Two whole numbers stay whole, so 2 and 3 give the int 5, while 2 and 0.5 give the float 2.5.
  // Text on either side leaves `current` as it is.
  const int* wholeCurrent = std::get_if<int>(&current);
  if (const int* whole = std::get_if<int>(&added); whole && wholeCurrent) return *wholeCurrent + *whole;
  const std::optional<float> left = NumberOf(current);
  const std::optional<float> right = NumberOf(added);
  return left && right ? *left + *right : current;
}

template <class Visitor>
void ForEachInput(const Buff& buff, int id, Visitor visit) {
  for (const Ref<BuffBehaviour>& behaviour : buff.BuffBehaviours()) {
    for (InputParameter& input : behaviour->InputParams) {
      if (input.Id == id) visit(input.ParamValue);
    }
  }
}

}  // namespace

TAVU_REFLECT(BuffParameter, BuffComponent, ParamType, ComponentId, SubComponentId, ParamName, ParamId);

// Looked up anew for each write. Several behaviours may share an id and are all returned, but of
// the conditions just the first match. The other kinds give an empty list, so the callers' loops
// do nothing.
std::vector<GameParameters> BuffParameter::Targets() const {
  Buff& buff = *ParentBuff();
  std::vector<GameParameters> targets;
  if (ParamType == BuffParameterType::Basic) {
    targets.push_back(GameParameters::Of(buff));
  } else if (ParamType == BuffParameterType::Behaviour) {
    for (const Ref<BuffBehaviour>& behaviour : buff.BuffBehaviours()) {
      if (behaviour->Id() == ComponentId) targets.push_back(GameParameters::Of(*behaviour, SubComponentId));
    }
  } else if (ParamType == BuffParameterType::Condition) {
    const Ref<BuffCondition> condition = FindCondition(buff.BuffBehaviours(), buff.BuffConditions(), ComponentId);
    if (condition) targets.push_back(GameParameters::Of(*condition));
  }
  return targets;
}

void BuffParameter::ApplyParam(const ParameterValue& value) {
  if (ParamType == BuffParameterType::Parameter) return ParentBuff()->SetInputParam(ComponentId, value);
  for (GameParameters& target : Targets()) target.Set(target.Resolve(ParamName, ParamId), value);
  wasApplied_ = true;
}

void BuffParameter::AddParam(const ParameterValue& value) {
  if (ParamType == BuffParameterType::Parameter) return ParentBuff()->AddInputParam(ComponentId, value);
  if (ParamType == BuffParameterType::Condition && !wasApplied_) return;
  for (GameParameters& target : Targets()) {
    // One resolved name serves both the read and the write, so the sum lands on the property it
    // was read from.
    const std::string name = target.Resolve(ParamName, ParamId);
    target.Set(name, Sum(target.Get(name), value));
  }
}

bool BuffParameter::HasTarget(const std::vector<Ref<BuffBehaviour>>& behaviours,
                              const std::vector<Ref<BuffCondition>>& conditions) const {
  // The kinds that name no node pass, `Parameter` among them: its id is not looked up here.
  if (ParamType == BuffParameterType::Behaviour) return static_cast<bool>(FindNodeById(behaviours, ComponentId));
  return ParamType != BuffParameterType::Condition || FindCondition(behaviours, conditions, ComponentId);
}

void BuffParameter::Recycle() {
  // Without this a reused parameter would add to a condition that it had not yet set in its new
  // life.
  wasApplied_ = false;
  BuffComponent::Recycle();
}

void Buff::SetParam(int id, const ParameterValue& value) {
  for (const Ref<BuffParameter>& parameter : life_.parameters) {
    if (parameter->Id() == id) parameter->ApplyParam(value);
  }
}

void Buff::AddParam(int id, const ParameterValue& value) {
  for (const Ref<BuffParameter>& parameter : life_.parameters) {
    if (parameter->Id() == id) parameter->AddParam(value);
  }
}

void Buff::SetInputParam(int id, const ParameterValue& value) {
  ForEachInput(*this, id, [&](ParameterValue& input) { input = value; });
}

void Buff::AddInputParam(int id, const ParameterValue& value) {
  // A value that is no number adds 0. The addend is passed as a float, so a whole input turns into
  // one: 3 plus 2 is stored as 5.0.
  ForEachInput(*this, id, [&](ParameterValue& input) { input = Sum(input, NumberOf(value).value_or(0)); });
}

void Buff::SetupParamsByLevel(int level) {
  Level = level;
  for (const Ref<buff_parameter_config>& row : PrototypeStorage::Instance().dict_buff_parameter_config) {
    if (row->buff_id != Id() || row->level != level) continue;
    // The columns feed knobs 1 to 3, and a zero leaves its knob alone while the count still moves
    // on. A row with 5, 0 and 2 sets knob 1 to 5 and knob 3 to 2. The first row that fits ends the
    // search.
    int number = 1;
    for (const float value : {row->parameter1, row->parameter2, row->parameter3}) {
      if (value != 0) SetParam(number, value);
      ++number;
    }
    return;
  }
}

void Buff::ApplyPatch(const skill_patch_config& patch) {
  // Lives for this call and never joins the buff's own parameters. The parent must be set before
  // the value is applied, because the targets are looked up through it.
  BuffParameter parameter;
  parameter.ParamType = static_cast<BuffParameterType>(patch.component_type);
  parameter.ComponentId = patch.component_id;
  parameter.SubComponentId = patch.component_sub_id;
  parameter.ParamName = patch.field_name;
  parameter.SetParentBuff(RefTo(this));
  parameter.ApplyParam(patch.value);
}

void Buff::DescribeParameters(GameParameters& parameters) {
  parameters.Add("Duration", Duration);
  parameters.Add("StackMax", StackMax);
}

}  // namespace tavu
