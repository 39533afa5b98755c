#pragma once

#include <optional>

#include "engine/core/handle.h"
#include "game/character/character_types.h"

namespace tavu {

class Character;

/// The growth areas of `attrib_score_config`.
enum class ENUM_ATTRIB_MODULE {
  ENUM_ATTRIB_MODULE_ATTRIB_MODULE_BP,
  ENUM_ATTRIB_MODULE_ATTRIB_MODULE_LEVEL,
  ENUM_ATTRIB_MODULE_ATTRIB_MODULE_EQUIP,
  ENUM_ATTRIB_MODULE_ATTRIB_MODULE_JEWEL,
  ENUM_ATTRIB_MODULE_ATTRIB_MODULE_CONSTELLATION,
  ENUM_ATTRIB_MODULE_ATTRIB_MODULE_PET,
  ENUM_ATTRIB_MODULE_ATTRIB_MODULE_WING,
};

/// How strong a character is in one growth area, worked out afresh at each call.
struct EvaluationModule {
  float Score() const;
  /// The power that the flat base bonuses of one source are worth.
  float GetScore(StatModifierSource source) const;
  /// What is expected at the character's level; 0 if the table doesn't say.
  float StandardScore() const;

  ENUM_ATTRIB_MODULE ModuleType;
  Handle<Character> ParentChara;
};

class EvaluationManager {
 public:
  /// Nothing for an area that isn't rated, such as the level.
  std::optional<EvaluationModule> GetModule(int moduleType) const;

  Handle<Character> ParentChara;
};

}  // namespace tavu
