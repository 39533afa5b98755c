#pragma once

#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/ref.h"

namespace tavu {

class Skill;

TAVU_ENUM(SkillCollectionType, None, SkillBag, SkillRuneBag, PVESkillBag, PVPSkillBag);

class SkillCollection {
 public:
  const std::vector<Ref<Skill>>& Skills() const;
  /// With `related`, also a chained or rune skill of that id.
  Ref<Skill> GetSkillById(int skillId, bool related) const;
};

class EquipableSkillBag : public SkillCollection {
 public:
  void Active();
  void Deactive();
  void Reset();
};

}  // namespace tavu
