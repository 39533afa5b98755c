/*
 * Builds a character's stats from its template, rescales them when the level changes and reduces
 * them to one power number. A level change runs from SetCharacterLevel through ApplyLevel to a
 * recompute of the modifiers, and only then is it announced. Copies go through CopyUncomputed,
 * which recomputes nothing, so that its caller can first strip modifiers. level_ outlives a new
 * layout: ConfigurateStats scales the rows to the level already held.
 */
#include "game/character/stats/character_stats.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/character/character.h"
#include "game/character/character_database.h"
#include "game/events.h"
#include "shell/notify_mgr.h"

namespace tavu {
namespace {

// Without it every skill would be resisted.
constexpr float kDefaultSkillHitRate = 0.95f;

}  // namespace

void CharacterStats::SetCharacterLevel(int level) {
  if (level == level_) return;
  const bool announce = IsSendEvent && Parent;
  LevelUpEventArgs change;
  // Taken before ApplyLevel, as Parent shows the old state only until then.
  if (announce) change.MakeBeforeData(*Parent);
  ApplyLevel(std::max(level, 1));
  // A percentage bonus is a share of the base, which the level has just moved, that of the stats it reads too.
  UpdateAllStatModifiers();
  if (!announce) return;

  change.MakeAfterData(*Parent);
  if (Parent->CharaType() == CharacterType::Player && Parent->HasLocalPlayerUID()) {
    NotifyMgr::Broadcast(Events::GamePlayerLevelup, change);
  }
  OnCharacterLevelUp.Raise(change);
}

void CharacterStats::ApplyLevel(int level) {
  const Ref<ActorVital> health = GetVital(ActorStatType::Health);
  // Read before the scaling, so that the refill at the end doesn't revive a character whose health
  // was 0; one with 1 point left ends up full.
  const bool wasDead = health && health->CurrentValue() <= 0;
  level_ = level;
  ForEachStat([&](ActorAttribute& stat) { stat.ScaleStat(level); });
  if (!health) return;

  // If scaling leaves health with nothing, its linkers and modifiers are dropped and it is
  // recomputed without them, before the refill uses it.
  if (health->StatValue() <= 0) {
    health->ClearLinkers();
    health->ClearModifier();
    health->UpdateLinkers();
    health->UpdateModifiers();
  }
  if (!wasDead) health->SetToMax();
}

void CharacterStats::ConfigurateStats(int id) {
  // Reset also puts level_ back to 1, whereas another id keeps it: a level 5 character given a new
  // template has its rows scaled to 5.
  if (id == Id()) {
    Reset();
    return;
  }
  SetId(id);
  ConfigurateStats();
}

void CharacterStats::ConfigurateStats() {
  Clear();
  const Ref<CharacterAsset> asset = Template();
  if (!asset) {
    LogError("Character data not found! Id: {}", Id());
    return;
  }
  CharaAsset = asset;
  for (const Ref<AttributeAsset>& row : asset->StatAsset.StatConfigs) {
    if (IsStatType(row->StatType)) ConfigurateStat(*row);
  }
  // Waits until the loop is over, because health may read stats whose rows come after its own.
  CreateOrGetVital(ActorStatType::Health)->SetToMax();
  const Ref<ActorAttribute> skillHit = CreateOrGetAttribute(ActorStatType::SkillHitRate);
  if (skillHit->StatValue() == 0) skillHit->SetStatBaseValue(kDefaultSkillHitRate);
}

void CharacterStats::ConfigurateStat(AttributeAsset& row) {
  ActorAttribute& attribute = *CreateOrGetAttribute(row.StatType);
  // The 1 goes into the template's own row, so later readers of that row see it too.
  if (row.StatType == ActorStatType::CriticalDamage && row.BaseValue == 0) row.BaseValue = 1;
  attribute.SetStatBaseValue(row.BaseValue);
  attribute.MaxValue = row.MaxValue;
  attribute.PowerValue += row.PowerRatio;
  if (row.LevelScaler) {
    attribute.LevelScaler = row.LevelScaler->CreateStatLevelScaler(Id());
    attribute.ScaleStat(level_);
  }
  ConfigurateLinkers(attribute, row);
}

void CharacterStats::Reset() {
  ClearAllModifiers(false);
  // Returns at once if the level is 1 already, which is why the steps below don't rely on it.
  SetCharacterLevel(1);
  ForEachStat([](ActorAttribute& stat) {
    if (auto* vital = dynamic_cast<ActorVital*>(&stat)) vital->SetToMax();
  });
  UpdateAllStatModifiers();
}

void CharacterStats::CopyUncomputed(const ActorStatsCollection& stats) {
  if (const auto* source = dynamic_cast<const CharacterStats*>(&stats)) {
    // The copied stats bring their level values with them.
    ClassType = source->ClassType;
    level_ = source->level_;
    CharaAsset = source->CharaAsset;
  }
  ActorStatsCollection::CopyFrom(stats);
}

void CharacterStats::CopyFrom(const ActorStatsCollection& stats) {
  CopyUncomputed(stats);
  UpdateAllStatModifiers();
  // Set after the recompute, when the maxima are up to date. Both collections pick a stat's class
  // by its type, so a vital in the source is a vital here.
  ForEachStat([&](ActorAttribute& stat) {
    const Ref<ActorVital> original = stats.GetVital(stat.StatType);
    if (original) GetVital(stat.StatType)->SetCurrentValue(original->CurrentValue());
  });
  IsSendEvent = true;
}

int CharacterStats::ComputePower() const {
  const Ref<CharacterAsset> asset = Template();
  if (!asset) return 0;
  // The buffs go before anything is computed, or a buffed stat would still show in the percentages of those it feeds.
  const Ref<CharacterStats> unbuffed = ObjectPool<CharacterStats>::Instance().GetObjectFromPool();
  unbuffed->CopyUncomputed(*this);
  unbuffed->ClearAllModifiersBySource(StatModifierSource::Buff, false);
  // The pooled copy has no Parent, so this leaves the owner's power alone.
  unbuffed->UpdateAllStatModifiers();

  const auto ratioOf = [&](ActorStatType type) { return asset->StatAsset.GetAttribute(type)->PowerRatio; };
  float sum = 0;
  for (const Ref<ActorAttribute>& stat : unbuffed->Stats()) {
    if (const float ratio = ratioOf(stat->StatType); ratio > 0) sum += stat->PropertyValue() * ratio;
  }
  // Faster attacks are worth that share of the attack power again.
  float speed = 0;
  // These modifiers are factors around 1, so 1.2 counts as 0.2. With an attack of 100 and a ratio
  // of 2, the sum already holds 200 and the speed adds 0.2 * 200 = 40.
  for (const Ref<StatModifier>& modifier : unbuffed->CreateOrGetAttribute(ActorStatType::AttackSpeed)->StatMods()) {
    if (modifier->ModType() == StatModifierType::StatModifierBasePercentFinal) speed += modifier->Value() - 1;
  }
  const float attack = unbuffed->CreateOrGetAttribute(ActorStatType::AttackPower)->PropertyValue();
  unbuffed->Recycle();
  return RoundToInt(sum + speed * (attack * ratioOf(ActorStatType::AttackPower)));
}

void CharacterStats::Recycle() {
  level_ = 1;
  ClassType = CharacterClassType::None;
  CharaAsset = nullptr;
  OnCharacterLevelUp.Clear();
  ActorStatsCollection::Recycle();
}

}  // namespace tavu
