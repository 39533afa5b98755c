#pragma once

#include <array>
#include <bitset>
#include <string>
#include <vector>

#include "engine/core/ordered_map.h"
#include "game/character/stats/actor_stat.h"

namespace tavu {

class AttributeAsset;
class Character;
class CharacterAsset;

/// Stats by type. A feature clears its own modifiers by source, adds new ones and then recomputes once. `Id` is that of
/// the template that the stats were configured from.
class ActorStatsCollection : public IObjectPoolMethods {
  static constexpr std::size_t kStatSlots = static_cast<std::size_t>(ActorStatType::Max);

 public:
  ActorStatsCollection() = default;
  ActorStatsCollection(const ActorStatsCollection&) = delete;
  ActorStatsCollection& operator=(const ActorStatsCollection&) = delete;
  ~ActorStatsCollection() override;

  /// In the order of creation. Creating a stat invalidates iterators.
  const std::vector<Ref<ActorAttribute>>& Stats() const { return stats_; }
  bool ContainStat(ActorStatType type) const { return static_cast<bool>(GetStat(type)); }
  /// Empty when there is none.
  const Ref<ActorAttribute>& GetStat(ActorStatType type) const;
  Ref<ActorVital> GetVital(ActorStatType type) const { return GetStat(type).As<ActorVital>(); }
  /// The final value; 0 when there is no such stat.
  float GetValue(ActorStatType type) const;
  /// Empty for a number that is no stat type.
  const Ref<ActorAttribute>& CreateOrGetAttribute(ActorStatType type);
  Ref<ActorVital> CreateOrGetVital(ActorStatType type) { return CreateOrGetAttribute(type).As<ActorVital>(); }
  /// The character database's entry for `Id`, if any.
  Ref<CharacterAsset> Template() const;

  /// Doesn't take a modifier whose value is 0.
  void AddModifier(ActorStatType type, Ref<StatModifier> modifier);
  void AddModifier(ActorStatType type, Ref<StatModifier> modifier, bool update);
  /// The caller recycles it.
  void RemoveModifier(ActorStatType type, const Ref<StatModifier>& modifier, bool update);
  void ClearModifiers(ActorStatType type, bool update = false);
  void ClearAllModifiers(bool update = false);
  void ClearAllModifiersBySource(StatModifierSource source, bool update);
  void UpdateStatModifiers(ActorStatType type);
  /// Recomputes every stat after the stats it reads, so that a percentage bonus takes its share of their new values
  /// whatever the order of the stats; then the owner's power.
  void UpdateAllStatModifiers();
  /// The sum of a stat's modifiers of one kind, from one source or (`None`) from all.
  float GetModifiedValue(ActorStatType type, StatModifierType modType,
                         StatModifierSource source = StatModifierSource::None) const;

  /// The stats worth showing, and a line such as "Attack +12.5" for each.
  OrderedMap<ActorStatType, Ref<ActorAttribute>> StatsList() const;
  OrderedMap<ActorStatType, std::string> StatsStringList() const;

  /// Lays the stats out afresh; here that leaves none.
  virtual void ConfigurateStats() { Clear(); }
  void Clear();
  void ClearAllLinkers();
  /// Recomputes nothing.
  virtual void CopyFrom(const ActorStatsCollection& stats);
  void Recycle() override;

  Handle<Character> Parent;
  /// Whether a change of level is announced.
  bool IsSendEvent = true;

 protected:
  /// The number that the two lists show for a stat; they leave it out when that is 0.
  virtual float ListedValue(const ActorAttribute& stat) const { return stat.StatValue(); }
  /// Replaces an attribute's linkers by those of its row in a stat configuration.
  void ConfigurateLinkers(ActorAttribute& attribute, const AttributeAsset& row);
  void UpdateParentPower();

  /// Visits the stats by position, so that a listener may add one meanwhile.
  template <class Visitor>
  void ForEachStat(Visitor visit) {
    for (std::size_t i = 0; i < stats_.size(); ++i) visit(*Ref(stats_[i]));
  }

 private:
  /// Logs a stat that is missing.
  Ref<ActorAttribute> RequireStat(ActorStatType type) const;
  /// Its modifiers once those of every stat it reads are done, whose changes have brought its linkers along.
  void RecomputeAfterItsSources(ActorAttribute& stat, std::bitset<kStatSlots>& done);

  std::vector<Ref<ActorAttribute>> stats_;
  std::array<Ref<ActorAttribute>, kStatSlots> byType_;  // `None` stays empty.
};

}  // namespace tavu
