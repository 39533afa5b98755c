/*
 * Holds each stat twice: in stats_ by order of creation, for visits and copies, and in byType_ for
 * lookup. CreateOrGetAttribute fills both and Clear empties both, which keeps them in step.
 * Changes to modifiers can be gathered without a recompute; UpdateAllStatModifiers then follows
 * the linkers so that sources come first, and ends with the owner's power. The stats come from
 * object pools and are recycled when the collection is cleared.
 */
#include "game/character/stats/stat_collection.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "game/character/character.h"
#include "game/character/character_database.h"
#include "game/character/stats/stat_type_database.h"

namespace tavu {
namespace {

// A number that is no stat type falls into slot 0, which stays empty, so a lookup yields an empty
// reference instead of reading outside byType_.
int SlotOf(ActorStatType type) { return IsStatType(type) ? static_cast<int>(type) : 0; }

// The class depends on the type alone. GetVital counts on that when it casts, and so does a copy,
// whose stats are created afresh.
Ref<ActorAttribute> TakeStatFromPool(ActorStatType type) {
  if (ActorStat::IsVital(type)) return ObjectPool<ActorVital>::Instance().GetObjectFromPool();
  return ObjectPool<ActorAttribute>::Instance().GetObjectFromPool();
}

}  // namespace

ActorStatsCollection::~ActorStatsCollection() {
  // A panel may hold a stat for longer than its collection lives.
  for (const Ref<ActorAttribute>& stat : stats_) stat->ParentStats = nullptr;
}

const Ref<ActorAttribute>& ActorStatsCollection::GetStat(ActorStatType type) const { return byType_[SlotOf(type)]; }

float ActorStatsCollection::GetValue(ActorStatType type) const {
  const Ref<ActorAttribute>& stat = GetStat(type);
  return stat ? stat->StatValue() : 0;
}

const Ref<ActorAttribute>& ActorStatsCollection::CreateOrGetAttribute(ActorStatType type) {
  // A reference to the slot itself, so the assignment below registers the stat by type; push_back
  // then does so by order.
  Ref<ActorAttribute>& stat = byType_[SlotOf(type)];
  if (stat || !IsStatType(type)) return stat;
  stat = TakeStatFromPool(type);
  stat->Asset = ActorStatTypeDatabase::Instance().GetById(static_cast<int>(type));
  stat->ParentStats = this;
  if (stat->Asset) stat->StatName = stat->Asset->DisplayName;
  stat->StatType = type;
  stats_.push_back(stat);
  return stat;
}

Ref<CharacterAsset> ActorStatsCollection::Template() const { return CharacterDatabase::Instance().GetById(Id()); }

Ref<ActorAttribute> ActorStatsCollection::RequireStat(ActorStatType type) const {
  if (!ContainStat(type)) LogInfo("[Stats]Collector do not contain statType {}", EnumName(type));
  return GetStat(type);
}

void ActorStatsCollection::AddModifier(ActorStatType type, Ref<StatModifier> modifier) {
  // Recomputes nothing, so a caller can add several modifiers and pay for one recompute at the
  // end.
  if (modifier && modifier->Value() != 0) AddModifier(type, std::move(modifier), false);
}

void ActorStatsCollection::AddModifier(ActorStatType type, Ref<StatModifier> modifier, bool update) {
  const Ref<ActorAttribute> stat = CreateOrGetAttribute(type);
  // A missing stat has just been created, so this is reached only for a number that is no stat
  // type.
  if (!stat) {
    LogInfo("[Stats]Failed to add modifier to stat {}", EnumName(type));
    return;
  }
  stat->AddModifier(std::move(modifier));
  if (update) stat->UpdateModifiers();
}

void ActorStatsCollection::RemoveModifier(ActorStatType type, const Ref<StatModifier>& modifier, bool update) {
  const Ref<ActorAttribute> stat = RequireStat(type);
  if (!stat) return;
  stat->RemoveModifier(modifier);
  if (update) stat->UpdateModifiers();
}

void ActorStatsCollection::ClearModifiers(ActorStatType type, bool update) {
  const Ref<ActorAttribute> stat = RequireStat(type);
  if (!stat) return;
  stat->ClearModifier();
  if (update) stat->UpdateModifiers();
}

void ActorStatsCollection::ClearAllModifiers(bool update) {
  ForEachStat([&](ActorAttribute& stat) { ClearModifiers(stat.StatType, update); });
}

void ActorStatsCollection::ClearAllModifiersBySource(StatModifierSource source, bool update) {
  ForEachStat([&](ActorAttribute& stat) {
    // The removal has to stand first: behind a false `update`, it would be skipped altogether.
    if (stat.RemoveModsBySource(source) && update) stat.UpdateModifiers();
  });
}

void ActorStatsCollection::UpdateStatModifiers(ActorStatType type) {
  if (const Ref<ActorAttribute> stat = RequireStat(type)) stat->UpdateModifiers();
}

void ActorStatsCollection::UpdateAllStatModifiers() {
  std::bitset<kStatSlots> done;
  ForEachStat([&](ActorAttribute& stat) { RecomputeAfterItsSources(stat, done); });
  UpdateParentPower();
}

// Goes depth first through the linkers. If AttackPower reads Strength but was created before it,
// the visit to AttackPower recomputes Strength and then AttackPower; when the visitor gets to
// Strength, its bit is set and nothing is done twice.
void ActorStatsCollection::RecomputeAfterItsSources(ActorAttribute& stat, std::bitset<kStatSlots>& done) {
  const int slot = SlotOf(stat.StatType);
  if (done[slot]) return;
  done[slot] = true;  // before its sources, so that a loop of links ends
  // In a loop where A reads B and B reads A, a start at A recomputes B from A's old value, and
  // then A.
  for (const ActorStatLinker& linker : stat.StatLinkers()) {
    for (const Handle<ActorStat>& source : {linker.Stat, linker.LevelParam}) {
      if (!source) continue;
      // Looked up by type, so the stat recomputed is this collection's own, whichever one the
      // handle points at.
      if (const Ref<ActorAttribute>& read = GetStat(source->StatType)) RecomputeAfterItsSources(*read, done);
    }
  }
  stat.UpdateModifiers();
}

void ActorStatsCollection::UpdateParentPower() {
  if (!Parent) return;
  Parent->PowerDirty = true;
  Parent->UpdatePower(false);
}

float ActorStatsCollection::GetModifiedValue(ActorStatType type, StatModifierType modType,
                                             StatModifierSource source) const {
  const Ref<ActorAttribute>& stat = GetStat(type);
  if (!stat) return 0;
  float sum = 0;
  for (const Ref<StatModifier>& modifier : stat->StatMods()) {
    // With two buffs of 5 and 3 and a modifier of 2 from another source, `Buff` gives 8 and `None`
    // gives 10.
    if (modifier->ModType() == modType && (source == StatModifierSource::None || modifier->Source == source)) {
      sum += modifier->Value();
    }
  }
  return sum;
}

OrderedMap<ActorStatType, Ref<ActorAttribute>> ActorStatsCollection::StatsList() const {
  OrderedMap<ActorStatType, Ref<ActorAttribute>> listed;
  for (const Ref<ActorAttribute>& stat : stats_) {
    if (ListedValue(*stat) != 0) listed[stat->StatType] = stat;
  }
  return listed;
}

OrderedMap<ActorStatType, std::string> ActorStatsCollection::StatsStringList() const {
  OrderedMap<ActorStatType, std::string> lines;
  for (const auto& [type, stat] : StatsList()) lines[type] = stat->DisplayName() + " +" + ToText(ListedValue(*stat));
  return lines;
}

void ActorStatsCollection::ConfigurateLinkers(ActorAttribute& attribute, const AttributeAsset& row) {
  // Comes before the early return, so a row without linkers also removes the old ones.
  attribute.ClearLinkers();
  if (row.StatLinkers.empty()) return;
  for (const Ref<StatLinkerAsset>& asset : row.StatLinkers) {
    // CreateLinker may append to stats_. `attribute` stays valid because it refers to the stat,
    // not to a place in the vector.
    if (const std::optional<ActorStatLinker> linker = asset->CreateLinker(*this)) attribute.AddLinker(*linker);
  }
  attribute.UpdateLinkers();
}

void ActorStatsCollection::Clear() {
  // Recycled while stats_ still holds them. Both containers are then emptied, or a lookup by type
  // would return a recycled stat.
  for (const Ref<ActorAttribute>& stat : stats_) stat->Recycle();
  stats_.clear();
  byType_.fill(nullptr);
}

void ActorStatsCollection::ClearAllLinkers() {
  for (const Ref<ActorAttribute>& stat : stats_) stat->ClearLinkers();
}

void ActorStatsCollection::CopyFrom(const ActorStatsCollection& stats) {
  // Clear would empty the source before it was read.
  if (&stats == this) return;
  Clear();
  SetId(stats.Id());
  // Creates the stats in the source's order. Parent isn't copied, so the copy keeps its own owner
  // or none.
  for (const Ref<ActorAttribute>& stat : stats.stats_) CreateOrGetAttribute(stat->StatType)->CopyFrom(*stat);
}

void ActorStatsCollection::Recycle() {
  Parent = nullptr;
  SetId(0);
  Clear();
  Dispose();
}

}  // namespace tavu
