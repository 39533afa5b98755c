#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/databases/database.h"
#include "engine/core/enum_names.h"
#include "game/skills/game_parameters.h"

namespace tavu {

TAVU_ENUM(InputParameterType, None, Float, Int, Bool, String);

class InputParameterAsset : public BaseDatabaseAsset {
  TAVU_REFLECTED(InputParameterAsset);

  /// Which of the four values is meant.
  InputParameterType ParamType = InputParameterType::None;
  int ParamId = 0;
  int ValueInt = 0;
  float ValueFloat = 0;
  bool ValueBool = false;
  std::string ValueString;
};

/// A value that a behaviour carries. Its skill or buff overwrites it by `Id`; `ParamId` says what it is for.
struct InputParameter {
  /// Nothing for an asset of no known type.
  static std::optional<InputParameter> CreateInstance(const InputParameterAsset& asset);
  /// Leaves out those of no known type.
  static std::vector<InputParameter> CreateAll(const std::vector<Ref<InputParameterAsset>>& assets);

  /// Writes only the value of its own type, and only if it holds one.
  void MakeAsset(InputParameterAsset& asset) const;
  void DescribeParameters(GameParameters& parameters);

  int Id = 0;
  InputParameterType ParamType = InputParameterType::None;
  int ParamId = 0;
  /// An overwrite may leave a value of another type than `ParamType`.
  ParameterValue ParamValue;
};

}  // namespace tavu
