/*
 * Turns a damage modifier's description into a number, read from the stats, buffs or saved values
 * of those in the fight. Live stats and kept readings go through the same conversion, so damage
 * that outlasts its caster is worked out by the same rules. What cannot be read counts as 0.
 */
#include "game/skills/value_source.h"

#include <algorithm>

#include "game/buffs/buff.h"
#include "game/buffs/buff_container.h"
#include "game/character/character.h"
#include "game/character/stats/character_stats.h"
#include "game/skills/skill.h"

namespace tavu {
namespace {

// `current` is set only for a vital; any other stat gives its value whatever is asked. A vital at
// 50 of 200 gives 200 as `MaxValue`, 50 as `CurrentValue` and 0.25 otherwise.
std::optional<float> AsRead(float value, std::optional<float> current, ActorStatValueType valueType) {
  if (!current || valueType == ActorStatValueType::MaxValue) return value;
  if (valueType == ActorStatValueType::CurrentValue) return current;
  return value != 0 ? *current / value : 0;
}

float StatOf(const Ref<Character>& chara, const SkillDamageModValue& source, const StatReadings* kept = nullptr) {
  const auto type = static_cast<ActorStatType>(source.SubType);
  // The kept readings serve only when there is no character; a live one that lacks the stat does
  // not fall back on them.
  const std::optional<float> value = chara  ? ReadStat(*chara, type, source.ValueType)
                                     : kept ? kept->Read(type, source.ValueType)
                                            : std::nullopt;
  // Returning before the modification keeps `OneMinus` from turning a missing vital into 1.
  if (!value) return 0;
  return ActorStat::IsVital(type) ? ModifyValue(*value, source.ValueExtend) : *value;
}

// Counts stacks despite the yes-or-no sound of `SelfHasBuff`: 3 stacks at a ratio of 0.5 are worth
// 1.5.
float StacksOn(const Ref<Character>& chara, int buffId) {
  return chara && buffId > 0 ? static_cast<float>(chara->Buffs().GetBuffStack(buffId)) : 0;
}

float SavedByBuff(const SkillDamageModValue& source) {
  Ref<Buff> buff;
  // A `SubType` of 0 means the buff that the modifier came with. A positive one is looked up among
  // the caster's buffs, and only for a modifier that has a skill.
  if (source.SubType == 0) buff = source.buff;
  if (source.SubType > 0 && source.skill && source.Caster) buff = source.Caster->Buffs().GetBuff(source.SubType);
  return buff ? static_cast<float>(buff->SavedValue()) : 0;
}

}  // namespace

std::optional<float> ReadStat(Character& chara, ActorStatType type, ActorStatValueType valueType) {
  const Ref<ActorAttribute>& stat = chara.Stats().GetStat(type);
  if (!stat) return std::nullopt;
  const Ref<ActorVital> vital = stat.As<ActorVital>();
  return AsRead(stat->StatValue(), vital ? std::optional(vital->CurrentValue()) : std::nullopt, valueType);
}

Ref<const StatReadings> StatReadings::Of(Character& chara, const StatReadings* earlier) {
  const auto kept = MakeRef<StatReadings>();
  // Taken at every tick of a buff's damage, so in one allocation.
  kept->readings_.reserve(chara.Stats().Stats().size());
  for (const Ref<ActorAttribute>& stat : chara.Stats().Stats()) {
    const Ref<ActorVital> vital = stat.As<ActorVital>();
    kept->readings_.push_back(
        {stat->StatType, stat->StatValue(), vital ? std::optional(vital->CurrentValue()) : std::nullopt});
  }
  if (chara.CharaType() != CharacterType::Pet) return kept;
  if (const Ref<Character> master = chara.Master()) {
    // A live master is read afresh, even if `earlier` has readings of it.
    kept->master_ = Of(*master);
  } else if (earlier && chara.Recycling()) {
    // Only a pet that is being recycled takes over the earlier readings, which are shared, not
    // copied.
    kept->master_ = earlier->master_;
  }
  return kept;
}

std::optional<float> StatReadings::Read(ActorStatType type, ActorStatValueType valueType) const {
  const auto reading = std::ranges::find(readings_, type, &Reading::type);
  if (reading == readings_.end()) return std::nullopt;
  return AsRead(reading->value, reading->current, valueType);
}

float ReadStatAsAsked(Character& chara, ActorStatType type, ActorStatValueType valueType) {
  // For a vital at 50 of 200 read as `None`, `ReadStat` gives the ratio 0.25, but this gives 0.
  if (ActorStat::IsVital(type) && valueType == ActorStatValueType::None) return 0;
  return ReadStat(chara, type, valueType).value_or(0);
}

float ModifyValue(float value, ValueModifyType how) {
  if (how == ValueModifyType::OneMinus) return 1 - value;
  // A 0 falls through to the last line, which returns it as it is, so nothing is divided by 0.
  if (how == ValueModifyType::OneDivide && value != 0) return 1 / value;
  return value;
}

float SkillDamageModValue::Value() const {
  using enum SkillDamageModValueType;
  switch (ModValueType) {
    case Value:
      return Ratio;
    case SelfStats:
      return StatOf(Caster, *this, KeptCaster.Get()) * Ratio;
    case TargetStats:
      // No kept readings are passed for a target, so one that has gone counts as 0.
      return StatOf(Target, *this) * Ratio;
    case SelfSkill:
      return skill ? static_cast<float>(skill->SavedValue) * Ratio : 0;
    case SelfBuff:
      return SavedByBuff(*this) * Ratio;
    case SelfHasBuff:
      return StacksOn(Caster, SubType) * Ratio;
    case TargetHasBuff:
      return StacksOn(Target, SubType) * Ratio;
    default:
      return 0;
  }
}

}  // namespace tavu
