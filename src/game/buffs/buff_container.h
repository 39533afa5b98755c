#pragma once

#include "engine/core/handle.h"

namespace tavu {

class Buff;
class Character;

/// A character's buffs.
class BuffContainer {
 public:
  void Init();
  void AddBuff(const Ref<Buff>& buff);
  void ClearAllBuff();
  void ClearSkillBuffs();
  void Release();

  Handle<Character> ParentChara;
};

}  // namespace tavu
