#pragma once

#include "engine/core/enum_names.h"
#include "game/skills/game_parameters.h"
#include "shell/object_pool.h"

namespace tavu {

class Character;
class Skill;

TAVU_ENUM(BuffType, None, Buff, Debuff, Hidden, System, Maze);
TAVU_ENUM(BuffSourceType, None, SkillBuff, SystemBuff, PetBuff, MazeTrapBuff, MazeBuff, FightBossBuff, MazeBattle,
          ElfPetBuff, PetPassiveBuff);

/// A lasting effect on a character.
class Buff : public IObjectPoolMethods {
 public:
  const Ref<Character>& Caster() const;
  void SetCaster(const Ref<Character>& caster);
  const Ref<Character>& Owner() const;
  void SetOwner(const Ref<Character>& owner);
  void SetParam(int id, const ParameterValue& value);
  void AddParam(int id, const ParameterValue& value);
  void PreloadAssets();
  void Recycle() override;

  BuffType buffType = BuffType::None;
  BuffSourceType SourceType = BuffSourceType::None;
  float Duration = 0;
  Ref<Skill> SrcSkill;
};

}  // namespace tavu
