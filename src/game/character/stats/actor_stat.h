#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "game/character/character_types.h"
#include "game/character/stats/stat_level_scaler.h"
#include "game/character/stats/stat_linker.h"
#include "game/character/stats/stat_modifier.h"

namespace tavu {

class ActorStatsCollection;
class ActorStatTypeAsset;

/// What changed in a stat. A stat reuses one for all its changes and keeps it to itself: its listeners are told only
/// that it changed, and read it again.
struct StatsChangeEventArgs {
  /// The value after the change less the value before.
  float DelataValue = 0;
  float FinalValue = 0;
  /// For a vital, how full it was before the change; 1 for another stat.
  float Ratio = 1;
};

/// A number with a base value and limits. Nothing is lazy: a value changes only in the call that says so.
class ActorStat : public IObjectPoolMethods {
 public:
  /// Health, mana and shield have a current value as well as a maximum.
  static bool IsVital(ActorStatType type);

  /// The final value; for a vital, its maximum.
  virtual float StatValue() const { return Limit(StatBaseValue()); }
  /// The value before the total kinds of modifier.
  virtual float StatBaseValue() const { return Limit(baseValue_); }
  float PropertyValue() const { return StatBaseValue(); }
  float BaseValueRaw() const { return baseValue_; }

  /// Sets the raw base value, and announces it if it differs.
  void SetStatBaseValue(float value);
  /// Sets the raw base value silently.
  void SetBaseValue(float value) {
    baseValue_ = value;
    settled_ = false;
  }

  std::string DisplayName() const;
  bool AllowBelowZero() const;

  /// Leaves the asset, the power value and the collection as they are. Announces nothing of its own.
  virtual void CopyFrom(const ActorStat& stat);
  void ClearEvents() { OnValueChange.Clear(); }
  void Recycle() override;

  ActorStatType StatType = ActorStatType::None;
  std::string StatName;
  int StatLevel = 0;
  /// The cap; 0 or less for none.
  float MaxValue = 0;
  /// The power that one point of this stat is worth.
  float PowerValue = 0;
  Ref<ActorStatTypeAsset> Asset;
  /// Null for a stat that stands alone.
  ActorStatsCollection* ParentStats = nullptr;
  Signal<> OnValueChange;

 protected:
  float Cap(float value) const { return MaxValue > 0 && value > MaxValue ? MaxValue : value; }
  float Limit(float value) const;

  /// How full a vital is. It is read before a change and handed to `TriggerValueChanged` after it.
  virtual float FillRatio() const { return 1; }
  /// The change record filled in: `before` is the value before the change, `ratio` as from `FillRatio`.
  const StatsChangeEventArgs& Changed(float before, float ratio);
  /// Tells the listeners, then the attributes that are linked to this stat. A copy, since they may change the stat
  /// again before a vital reads its fill.
  virtual void TriggerValueChanged(StatsChangeEventArgs arg);

  /// Cleared by every change of what the value is worked out from but `MaxValue` and `Asset`, which are fields
  /// anyone may set: a vital keeps those as they were and compares them instead. Only a vital sets them; they lie
  /// together so that a crowd's sight reads few lines of each.
  mutable bool settled_ = false;
  mutable float settledMaxValue_ = 0;
  mutable const ActorStatTypeAsset* settledAsset_ = nullptr;  // The type's asset is read-only data.

 private:
  friend class ActorAttribute;

  float baseValue_ = 0;
  std::vector<Handle<ActorAttribute>> dependants_;
  StatsChangeEventArgs changeArg_;
};

/// A stat with modifiers. Adding or removing one changes no value until `UpdateModifiers`.
class ActorStatModifiable : public ActorStat {
 public:
  float StatValue() const override { return Limit(StatBaseValue() + extraModValue_); }
  float StatBaseValue() const override { return Cap(BaseValueRaw() + propertyModValue_); }
  float BaseModifierValue() const { return propertyModValue_; }
  float ExtraModifierValue() const { return extraModValue_; }
  float StatModifierValue() const { return extraModValue_ + propertyModValue_; }

  const std::vector<Ref<StatModifier>>& StatMods() const { return modifiers_; }
  /// Ignores an empty one.
  void AddModifier(Ref<StatModifier> modifier);
  /// The caller recycles it.
  void RemoveModifier(const Ref<StatModifier>& modifier);
  /// Recycles them all, and zeroes their sums without announcing it.
  void ClearModifier();
  /// Recycles the modifiers of a source; returns whether there were any.
  bool RemoveModsBySource(StatModifierSource source);
  /// The same for only those above 0 (`good`), or only the others.
  bool RemoveModsBySource(StatModifierSource source, bool good);
  /// Combines the modifiers and announces the result, changed or not.
  void UpdateModifiers();

  void CopyFrom(const ActorStat& stat) override;
  void Recycle() override;

 protected:
  /// `UpdateModifiers` keeps a vital this full.
  virtual float FillRatioForModifiers() const { return FillRatio(); }
  /// Works the modifiers' sums out afresh, announcing nothing.
  void CombineModifiers();

 private:
  template <class Predicate>
  bool RecycleModifiersIf(Predicate predicate);
  std::optional<float> CombinedValue(StatModifierType type) const;

  std::vector<Ref<StatModifier>> modifiers_;
  float propertyModValue_ = 0;
  float extraModValue_ = 0;
};

/// A stat that also grows with the level and follows other stats. Every stat of a collection is one.
class ActorAttribute : public ActorStatModifiable {
 public:
  float StatBaseValue() const override {
    return Limit(ActorStatModifiable::StatBaseValue() + levelValue_ + linkerValue_);
  }
  float StatLevelValue() const { return levelValue_; }
  float StatLinkerValue() const { return linkerValue_; }

  /// Does nothing without a scaler.
  void ScaleStat(int level);
  /// Changes the scaler's ratio or exponent, and rescales if it differs.
  void SetScalerParameter(float parameter);

  const std::vector<ActorStatLinker>& StatLinkers() const { return linkers_; }
  /// Adding and clearing change no value until `UpdateLinkers`.
  void AddLinker(ActorStatLinker linker);
  void ClearLinkers();
  /// Takes the percentage bonuses along. Announces only a real change, so that a chain of linked stats comes to rest.
  void UpdateLinkers();

  void CopyFrom(const ActorStat& stat) override;
  void Recycle() override;

  std::optional<StatLevelScaler> LevelScaler;

 private:
  float levelValue_ = 0;
  float linkerValue_ = 0;
  std::vector<ActorStatLinker> linkers_;
};

/// An attribute with a current value between 0 and `StatValue`, which keeps its share when the maximum changes.
class ActorVital final : public ActorAttribute {
 public:
  float CurrentValue() const;
  /// `CurrentValue() <= 0`. A crowd asks it of every fighter in every sight, so a vital that was last read above 0
  /// and has not changed since answers without working its maximum out again.
  bool IsEmpty() const;
  void SetCurrentValue(float value);
  void SetToMax() { SetCurrentValue(StatValue()); }

  void CopyFrom(const ActorStat& stat) override;
  void Recycle() override;

  Signal<> OnCurrentValueChange;

 private:
  float FillRatio() const override;
  float FillRatioForModifiers() const override;
  void TriggerValueChanged(StatsChangeEventArgs arg) override;

  mutable float currentValue_ = 0;  // Reading clamps it for good.
};

}  // namespace tavu
