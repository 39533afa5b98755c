#pragma once

#include <string>

#include "engine/core/enum_names.h"

namespace tavu {

/// `System` and `Maze` run on the server's clock. The invincible refuse a `Debuff`.
TAVU_ENUM(BuffType, None, Buff, Debuff, Hidden, System, Maze);

/// Where a buff came from, and so who removes it. A `PetBuff` has no time limit and ignores its cooldown.
TAVU_ENUM(BuffSourceType, None, SkillBuff, SystemBuff, PetBuff, MazeTrapBuff, MazeBuff, FightBossBuff, MazeBattle,
          ElfPetBuff, PetPassiveBuff);

/// The moments at which a buff performs behaviours (docs/buffs.md).
TAVU_ENUM(BuffTiming, None, Beginning, Ending, BeginToEnd, Striking, Hitting, NormalAttack, NormalAttackHit,
          BeforeApplyDamage = 50, BeforeBeApplyDamage, ResultHit = 100, ResultCriticalHit, ResultMiss, ResultDodge,
          ResultParry, ResultResist, ResultDead, SkillHit = 110, AddBuff = 120, BeAddBuff, AddState, BeAddState,
          RemoveState, DamageHit = 200, DamageCriticalHit, DamageMiss, DamageDodge, DamageParry, DamageResist,
          DamageDead, BeHit = 300, BeCriticalHit, BeMiss, BeDodge, BeParry, BeResist, BeDead, BeSkillHit = 310,
          Custom = 10000);

/// What a buff takes from its asset.
struct BuffSettings {
  std::string IconName;
  std::string Description;
  /// Seconds; 0 or less for no limit.
  float Duration = 0;
  /// Another of its id restarts its time.
  bool IsUnique = true;
  /// How many of its id may run on one character; 0 or less for any number.
  int StackMax = 1;
  BuffType buffType = BuffType::None;
  BuffSourceType SourceType = BuffSourceType::None;
  /// Where the battle panel shows it: 1 among the buffs, 2 among the debuffs, 3 in the special column.
  int DisplayType = 0;
};

}  // namespace tavu
