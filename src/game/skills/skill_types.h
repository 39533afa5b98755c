#pragma once

#include "engine/core/enum_names.h"

namespace tavu {

/// Only a `CastSkill` has cooldowns and is blocked by silence.
TAVU_ENUM(SkillType, None, NormalAttck, CastSkill, Buff, Max);

/// The rune kinds take their cooldown and their displayed name from the skill that they stand for.
TAVU_ENUM(SkillBaseType, None, Normal, Rune, NextSkill, RuneNextSkill);

/// Whom a skill may be used on.
TAVU_ENUM(SkillAlignment, None, Neutral, Hostile, Friendly);

/// What a skill, or one of its nodes, aims at.
TAVU_ENUM(SkillTargetType, None, Single, Self, Result, Position, Friend, Potential, Master, Special, DamageSource,
          DamageTarget, Caster);

/// The moments at which a skill performs behaviours (docs/skills.md).
TAVU_ENUM(SkillTiming, None, Beginning, Striking, Hitting, Ending, Active, Deactive, AddResult, SingBegin = 50, SingEnd,
          SingSuccess, SingFail, SingBeginToEnd, ResultHit = 100, ResultCriticalHit, ResultMiss, ResultDodge,
          ResultParry, ResultDead, ProjectileFire = 200, ProjectileHit, ProjectileDestroy, Custom = 10000);

/// The outcome of one hit.
TAVU_ENUM(SkillResultType, None, Miss, Dodge, Parry, Hit, Absorb, Resist, Immune);

/// What a level scaler adds to.
TAVU_ENUM(SkillPropertyType, None, DamageBaseValue, DamageLinkValue, CoolDown, Range, BuffParam, PerformCount);

TAVU_ENUM(CompareType, None, Equal, Greater, EqualOrGreater, Less, EqualOrLess, Min, Max);
TAVU_ENUM(SortOrder, None, Ascend, Descend, Min, Max);
TAVU_ENUM(ValueModifyType, None, OneMinus, OneDivide);

}  // namespace tavu
