#pragma once

#include "engine/core/signal.h"
#include "game/skills/skill_result.h"

namespace tavu {

/// Decides and applies every hit.
class SkillCalculator {
 public:
  static SkillCalculator& Instance() {
    static SkillCalculator instance;
    return instance;
  }
  /// False for `None`, `Min` and `Max`.
  static bool CompareValue(CompareType compareType, float value1, float value2) {
    switch (compareType) {
      case CompareType::Equal:
        return value1 == value2;
      case CompareType::Greater:
        return value1 > value2;
      case CompareType::EqualOrGreater:
        return value1 >= value2;
      case CompareType::Less:
        return value1 < value2;
      case CompareType::EqualOrLess:
        return value1 <= value2;
      default:
        return false;
    }
  }

  Signal<const SkillResultArgs&> OnResult;
};

}  // namespace tavu
