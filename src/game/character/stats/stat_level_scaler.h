#pragma once

#include "engine/core/enum_names.h"

namespace tavu {

class ActorAttribute;

TAVU_ENUM(StatLevelScalerType, None, Multiple, Power, Database);

/// The part of an attribute that grows with the level: the level times a ratio, the level raised to an exponent, or a
/// column of the template's level table. The attribute holds it by value.
class StatLevelScaler {
 public:
  float Value() const;
  /// The level last applied.
  int Level() const { return level_; }
  /// A table that has no row for the level leaves the scaler as it was.
  void ScaleStat(const ActorAttribute& parent, int level);

  StatLevelScalerType Type = StatLevelScalerType::None;
  /// The ratio or the exponent. Change it through `ActorAttribute::SetScalerParameter`.
  float Parameter = 0;
  /// The template whose level table is read.
  int CharaId = 0;

 private:
  int level_ = 0;
  float tableValue_ = 0;
};

}  // namespace tavu
