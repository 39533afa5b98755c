#pragma once

#include "engine/core/handle.h"

namespace tavu {

class Character;

/// Counts a character's hits in a row.
class Combo {
 public:
  void Init(Character& chara);
  void Release();
};

/// Follows a character's chains of skills.
class SkillCombo {
 public:
  void SetParentChara(Handle<Character> chara);
};

}  // namespace tavu
