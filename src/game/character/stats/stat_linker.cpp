/*
 * Turns the current value of one stat into a contribution to another. Value chooses the formula by
 * LinkerType: the simple kinds work from Params, the others from coefficients in the template's
 * row for the source stat. A result that isn't finite becomes 0, so a division by zero can't
 * spread into the attribute.
 */
#include "game/character/stats/stat_linker.h"

#include <algorithm>
#include <cmath>

#include "game/character/character_database.h"
#include "game/character/stats/character_stats.h"

namespace tavu {
namespace {

using enum ActorStatLinkerType;

// The kinds whose coefficients come from the template's row for the source stat.
float RateValue(const ActorStatLinker& linker, const ActorStatsCollection* collection) {
  const Ref<CharacterAsset> asset = collection ? collection->Template() : nullptr;
  const Ref<AttributeAsset> row = asset ? asset->StatAsset.GetAttribute(linker.Stat->StatType) : nullptr;
  if (!row) return 0;

  const float source = linker.Stat->StatValue();
  if (linker.LinkerType == DPS) return row->ValueA == 0 ? 0 : source / row->ValueA;

  const float levelTerm = (linker.LevelParam ? linker.LevelParam->StatValue() : 0) * row->ValueA;
  // With ValueA 10 and a level stat of 20 the term is 200, so a source of 50 gives 0.25.
  if (linker.LinkerType == CriticalRate || linker.LinkerType == HitRate) return levelTerm == 0 ? 0 : source / levelTerm;

  // The others approach a ceiling, and are half way there when the source equals the level term.
  if (source + levelTerm == 0) return 0;
  // A negative source counts as 0. With a power of 100, a level term of 300 and a ceiling of 0.8
  // the result is 80 / 400 = 0.2.
  const float power = std::max(0.0f, source);
  const float ceiling = linker.LinkerType == SkillHitRate ? 1 : row->ValueC;
  return power * ceiling / (power + levelTerm);
}

float RawValue(const ActorStatLinker& linker, const ActorAttribute& parent) {
  const float source = linker.Stat->StatValue();
  const auto& [first, offset, divisor] = linker.Params;
  switch (linker.LinkerType) {
    case None:
      return 0;
    case Ratio:
      return source * first;
    case Power:
      return static_cast<float>(std::pow(double{source}, double{first}));
    // For source 4, exponent 0.5, offset 1 and divisor 2 this is 3 / 2 = 1.5, and a base of 1
    // leaves 0.5.
    case AgilityAttackSpeed:
      // The attribute adds its base value back.
      return (std::pow(source, first) + offset) / divisor - parent.BaseValueRaw();
    default:
      return RateValue(linker, parent.ParentStats);
  }
}

}  // namespace

float ActorStatLinker::Value(const ActorAttribute& parent) const {
  if (!Stat) return 0;
  const float value = RawValue(*this, parent);
  return std::isfinite(value) ? value : 0;
}

void ActorStatLinker::AddPowerWeight(const ActorAttribute& parent) const {
  const auto* stats = dynamic_cast<const CharacterStats*>(parent.ParentStats);
  if (LinkerType != Ratio || !Stat || !stats || !stats->CharaAsset) return;
  const Ref<AttributeAsset> row = stats->CharaAsset->StatAsset.GetAttribute(parent.StatType);
  // Weights add up on the source: a ratio of 2 into a stat with PowerRatio 3 adds 6, and a second
  // call would add 6 more.
  if (row && row->PowerRatio > 0) Stat->PowerValue += row->PowerRatio * Params[0];
}

ActorStatLinker ActorStatLinker::CopyFor(ActorStatsCollection* collection) const {
  // Finds the stat by type in the target collection, creating it if needed; an unset stat stays
  // unset.
  const auto counterpart = [&](const Handle<ActorStat>& stat) -> Handle<ActorStat> {
    return collection && stat ? collection->CreateOrGetAttribute(stat->StatType).Get() : nullptr;
  };
  return {LinkerType, counterpart(Stat), counterpart(LevelParam), Params};
}

}  // namespace tavu
