/*
 * Converts input parameters between their database form, with one field per type, and their
 * runtime form, with a single variant. `VisitValue` maps the type to the field for both
 * directions, so a new type needs a case there to be loaded or saved.
 */
#include "game/skills/input_parameter.h"

#include "engine/core/reflect.h"

namespace tavu {
namespace {

// Calls `visit` with the asset's field of the given type; false if the type has none.
template <class Asset, class Visitor>
bool VisitValue(Asset& asset, InputParameterType type, Visitor visit) {
  switch (type) {
    case InputParameterType::Float:
      visit(asset.ValueFloat);
      return true;
    case InputParameterType::Int:
      visit(asset.ValueInt);
      return true;
    case InputParameterType::Bool:
      visit(asset.ValueBool);
      return true;
    case InputParameterType::String:
      visit(asset.ValueString);
      return true;
    default:
      return false;
  }
}

}  // namespace

TAVU_REFLECT(InputParameterAsset, BaseDatabaseAsset, ParamType, ParamId, ValueInt, ValueFloat, ValueBool, ValueString);

std::optional<InputParameter> InputParameter::CreateInstance(const InputParameterAsset& asset) {
  InputParameter parameter{asset.Id, asset.ParamType, asset.ParamId, {}};
  // Assigning the field makes the variant hold exactly that field's type, which `MakeAsset` later
  // relies on to find it.
  if (!VisitValue(asset, asset.ParamType, [&](const auto& value) { parameter.ParamValue = value; })) return {};
  return parameter;
}

std::vector<InputParameter> InputParameter::CreateAll(const std::vector<Ref<InputParameterAsset>>& assets) {
  std::vector<InputParameter> parameters;
  for (const Ref<InputParameterAsset>& asset : assets) {
    // The result can be shorter than the input, so positions in the two lists need not match.
    if (const auto parameter = CreateInstance(*asset)) parameters.push_back(*parameter);
  }
  return parameters;
}

void InputParameter::MakeAsset(InputParameterAsset& asset) const {
  asset.Id = Id;
  asset.ParamType = ParamType;
  asset.ParamId = ParamId;
  VisitValue(asset, ParamType, [&]<class T>(T& field) {
    // `T` is the field's type, so a value overwritten with another type is not converted: with
    // `ParamType` Int and a held 2.5f, `ValueInt` keeps what the asset had before.
    if (const T* value = std::get_if<T>(&ParamValue)) field = *value;
  });
}

void InputParameter::DescribeParameters(GameParameters& parameters) {
  parameters.Add("ParamId", ParamId);
  // This picks the variant overload, so setting it can change the held type, while `ParamType`
  // stays the same.
  parameters.Add("ParamValue", ParamValue);
}

}  // namespace tavu
