#pragma once

#include <vector>

#include "engine/core/handle.h"

namespace tavu {

class Buff;
class Character;

/// A character's buffs.
class BuffContainer {
 public:
  void Init();
  void AddBuff(const Ref<Buff>& buff);
  void RemoveBuff(const Ref<Buff>& buff);
  const std::vector<Ref<Buff>>& Buffs() const;
  void ClearAllBuff();
  void ClearSkillBuffs();
  void Release();

  Handle<Character> ParentChara;
};

}  // namespace tavu
