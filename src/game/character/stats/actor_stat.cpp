/*
 * Works out stats in layers: a base value, modifiers, growth by level and links to other stats,
 * and for a vital a current value within the maximum. An announced change follows one path: read
 * the value and the fill ratio, alter the inputs, clear settled_, then pass Changed to
 * TriggerValueChanged. That call tells the listeners and has linked attributes recompute, so a
 * change can run through a chain of stats. Modifiers and linkers are only collected when added;
 * UpdateModifiers and UpdateLinkers make them count.
 */
#include "game/character/stats/actor_stat.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/math.h"
#include "game/character/stats/stat_collection.h"
#include "game/character/stats/stat_type_database.h"

namespace tavu {
namespace {

struct ModifierKind {
  StatModifierType type;
  bool isBaseStat;  // Counts towards the base value, which the later kinds multiply.
  bool isPercent;
};

// In the order of application, which is not that of the enumeration.
constexpr std::array<ModifierKind, 5> kModifierOrder{{
    {StatModifierType::StatModifierBasePercent, true, true},
    {StatModifierType::StatModifierBaseAdd, true, false},
    {StatModifierType::StatModifierBasePercentFinal, true, true},
    {StatModifierType::StatModifierTotalPercent, false, true},
    {StatModifierType::StatModifierTotalAdd, false, false},
}};

// The starting point for the maximum in CombinedValue, so low that the stacked sum wins when every
// modifier of the type stacks.
constexpr float kLowestCombinedValue = -9999999;

template <class T, class U>
void EraseFirst(std::vector<T>& list, const U& value) {
  if (const auto found = std::find(list.begin(), list.end(), value); found != list.end()) list.erase(found);
}

}  // namespace

bool ActorStat::IsVital(ActorStatType type) {
  return type == ActorStatType::Health || type == ActorStatType::Mana || type == ActorStatType::Shield;
}

void ActorStat::SetStatBaseValue(float value) {
  if (value == baseValue_) return;
  // Value and fill must be read before baseValue_ changes; afterwards the old maximum is gone and
  // a vital could not keep its share.
  const float before = StatValue();
  const float ratio = FillRatio();
  baseValue_ = value;
  settled_ = false;
  TriggerValueChanged(Changed(before, ratio));
}

std::string ActorStat::DisplayName() const { return ActorStatTypeDatabase::Instance().GetStatDisplayName(StatType); }

bool ActorStat::AllowBelowZero() const { return !Asset || Asset->AllowBelowZero; }

// Without an asset a negative value passes, since AllowBelowZero is then true. With an asset that
// forbids it, -5 becomes 0.
float ActorStat::Limit(float value) const { return value < 0 && !AllowBelowZero() ? 0 : Cap(value); }

const StatsChangeEventArgs& ActorStat::Changed(float before, float ratio) {
  const float after = StatValue();
  changeArg_ = {after - before, after, ratio};
  return changeArg_;
}

void ActorStat::TriggerValueChanged(StatsChangeEventArgs) {
  OnValueChange.Raise();
  // Goes by index and copies each handle, because a listener or a linked attribute may change the
  // list while the loop runs.
  for (std::size_t i = 0; i < dependants_.size(); ++i) {
    if (const Handle<ActorAttribute> dependant = dependants_[i]) dependant->UpdateLinkers();
  }
}

// The source's listeners and dependants are not taken over.
void ActorStat::CopyFrom(const ActorStat& stat) {
  StatType = stat.StatType;
  StatName = stat.StatName;
  baseValue_ = stat.baseValue_;
  MaxValue = stat.MaxValue;
  StatLevel = stat.StatLevel;
  settled_ = false;
}

// Subclasses clear their own parts first and call this last, since it ends in Dispose. The fields
// are set directly, so nobody hears of the reset.
void ActorStat::Recycle() {
  ClearEvents();
  ExpireHandles();
  dependants_.clear();
  StatType = ActorStatType::None;
  StatName.clear();
  StatLevel = 0;
  MaxValue = PowerValue = baseValue_ = 0;
  settled_ = false;
  Asset = nullptr;
  ParentStats = nullptr;
  changeArg_ = {};
  Dispose();
}

void ActorStatModifiable::AddModifier(Ref<StatModifier> modifier) {
  if (!modifier) return;
  // Both sides record the link, and RemoveModifier undoes both.
  modifier->holders_.emplace_back(this);
  modifiers_.push_back(std::move(modifier));
}

void ActorStatModifiable::RemoveModifier(const Ref<StatModifier>& modifier) {
  if (!modifier) return;
  EraseFirst(modifier->holders_, this);
  EraseFirst(modifiers_, modifier);
}

// Leaves the combined sums alone, so StatValue still contains the dropped modifiers until the sums
// are worked out again.
template <class Predicate>
bool ActorStatModifiable::RecycleModifiersIf(Predicate predicate) {
  const auto removed = std::erase_if(modifiers_, [&](const Ref<StatModifier>& modifier) {
    if (!predicate(*modifier)) return false;
    modifier->Recycle();
    return true;
  });
  return removed > 0;
}

void ActorStatModifiable::ClearModifier() {
  RecycleModifiersIf([](const StatModifier&) { return true; });
  propertyModValue_ = extraModValue_ = 0;
  settled_ = false;
}

bool ActorStatModifiable::RemoveModsBySource(StatModifierSource source) {
  return RecycleModifiersIf([&](const StatModifier& modifier) { return modifier.Source == source; });
}

bool ActorStatModifiable::RemoveModsBySource(StatModifierSource source, bool good) {
  // A modifier of exactly 0 counts as not good.
  return RecycleModifiersIf(
      [&](const StatModifier& modifier) { return modifier.Source == source && (modifier.Value() > 0) == good; });
}

// Stacking modifiers are added up, of the others only the largest counts, and the greater of the
// two results is used: stacking 5 and 3 against a lone 6 gives 8. With no modifier of the type the
// result is nullopt and the caller skips the kind.
std::optional<float> ActorStatModifiable::CombinedValue(StatModifierType type) const {
  bool any = false;
  float sum = 0;
  float largest = kLowestCombinedValue;
  for (const Ref<StatModifier>& modifier : modifiers_) {
    if (modifier->ModType() != type) continue;
    any = true;
    const bool isFactor = type == StatModifierType::StatModifierBasePercentFinal;
    // A factor is turned into its gain: 1.5 counts as 0.5, and two stacking ones make 1.0, which
    // doubles the base.
    const float value = isFactor ? modifier->Value() - 1 : modifier->Value();
    if (modifier->Stacks) {
      sum += value;
    } else {
      largest = std::max(largest, value);
    }
  }
  return any ? std::optional(std::max(largest, sum)) : std::nullopt;
}

void ActorStatModifiable::CombineModifiers() {
  // Zeroed first because StatBaseValue, read in the loop, contains propertyModValue_.
  propertyModValue_ = extraModValue_ = 0;
  for (const ModifierKind& kind : kModifierOrder) {
    if (const std::optional<float> combined = CombinedValue(kind.type)) {
      // A percentage works on the base as grown so far. With base 100 and no cap, a percentage of
      // 0.1, an addition of 20 and a factor of 1.5 give 110, 130 and 195. A total percentage of
      // 0.2 then puts 39 in the extra part, and a total addition of 5 makes the final value 239.
      const float bonus = kind.isPercent ? StatBaseValue() * *combined : *combined;
      (kind.isBaseStat ? propertyModValue_ : extraModValue_) += bonus;
    }
  }
  settled_ = false;
}

void ActorStatModifiable::UpdateModifiers() {
  const float before = StatValue();
  const float ratio = FillRatioForModifiers();
  CombineModifiers();
  TriggerValueChanged(Changed(before, ratio));
}

void ActorStatModifiable::CopyFrom(const ActorStat& stat) {
  ActorStat::CopyFrom(stat);
  const auto* source = dynamic_cast<const ActorStatModifiable*>(&stat);
  // A source without modifiers leaves this stat's own in place.
  if (!source) return;
  ClearModifier();
  // Cloned, because a modifier records its holders and is recycled by its stat; a shared one would
  // be recycled while the other stat still held it.
  for (const Ref<StatModifier>& modifier : source->modifiers_) AddModifier(modifier->Clone());
}

void ActorStatModifiable::Recycle() {
  ClearModifier();
  ActorStat::Recycle();
}

void ActorAttribute::ScaleStat(int level) {
  if (!LevelScaler) return;
  const float before = StatValue();
  const float ratio = FillRatio();
  LevelScaler->ScaleStat(*this, level);
  levelValue_ = LevelScaler->Value();
  settled_ = false;
  TriggerValueChanged(Changed(before, ratio));
}

void ActorAttribute::SetScalerParameter(float parameter) {
  if (!LevelScaler || LevelScaler->Parameter == parameter) return;
  LevelScaler->Parameter = parameter;
  ScaleStat(LevelScaler->Level());
}

void ActorAttribute::AddLinker(ActorStatLinker linker) {
  linker.AddPowerWeight(*this);
  // A stat that is both Stat and LevelParam lists this attribute twice. ClearLinkers erases one
  // entry for each role, so the two stay balanced.
  for (const Handle<ActorStat>& source : {linker.Stat, linker.LevelParam}) {
    if (source) source->dependants_.emplace_back(this);
  }
  linkers_.push_back(linker);
}

void ActorAttribute::ClearLinkers() {
  for (const ActorStatLinker& linker : linkers_) {
    for (const Handle<ActorStat>& source : {linker.Stat, linker.LevelParam}) {
      if (source) EraseFirst(source->dependants_, this);
    }
  }
  linkers_.clear();
}

void ActorAttribute::UpdateLinkers() {
  const float before = StatValue();
  const float ratio = FillRatio();
  float sum = 0;
  for (const ActorStatLinker& linker : linkers_) sum += linker.Value(*this);
  // A percentage bonus is a share of the base, which a stat that this one reads has just moved.
  const bool moved = std::exchange(linkerValue_, sum) != sum;
  // For a base of 100 with a bonus of 0.1, a linker going from 20 to 40 raises the bonus from 12
  // to 14.
  if (moved && !StatMods().empty()) CombineModifiers();
  settled_ = false;
  if (StatValue() != before) TriggerValueChanged(Changed(before, ratio));
}

void ActorAttribute::CopyFrom(const ActorStat& stat) {
  ActorStatModifiable::CopyFrom(stat);
  const auto* source = dynamic_cast<const ActorAttribute*>(&stat);
  if (!source) return;
  levelValue_ = source->levelValue_;
  linkerValue_ = source->linkerValue_;
  settled_ = false;
  if (source->LevelScaler) LevelScaler = source->LevelScaler;
  ClearLinkers();
  // CopyFor gets this stat's collection, not the source's, so ParentStats has to be set before
  // copying.
  for (const ActorStatLinker& linker : source->linkers_) AddLinker(linker.CopyFor(ParentStats));
  UpdateLinkers();
}

void ActorAttribute::Recycle() {
  levelValue_ = linkerValue_ = 0;
  settled_ = false;
  ClearLinkers();
  LevelScaler.reset();
  ActorStatModifiable::Recycle();
}

float ActorVital::CurrentValue() const {
  // The min lies inside the max, so a maximum below 0 gives 0. If the cap is lowered to 50, a
  // current value of 80 becomes 50 here and does not return when the cap is raised again.
  currentValue_ = std::max(0.0f, std::min(currentValue_, StatValue()));
  // Above 0 and clamped, it stays as it is when read again until something that it is worked out from changes.
  settled_ = currentValue_ > 0;
  settledMaxValue_ = MaxValue;
  settledAsset_ = Asset.Get();
  return currentValue_;
}

bool ActorVital::IsEmpty() const {
  // The shortcut can only answer false: a vital at 0 is never settled and is worked out on each
  // call.
  if (settled_ && settledMaxValue_ == MaxValue && settledAsset_ == Asset.Get()) return false;
  return CurrentValue() <= 0;
}

void ActorVital::SetCurrentValue(float value) {
  if (value == currentValue_) return;
  currentValue_ = std::max(0.0f, std::min(value, StatValue()));
  settled_ = false;
  OnCurrentValueChange.Raise();
}

// A vital that gets its first maximum from its base value, its level or a linker starts full...
float ActorVital::FillRatio() const { return StatValue() > 0 ? CurrentValue() / StatValue() : 1; }

// ...but one that gets it from a modifier starts empty.
float ActorVital::FillRatioForModifiers() const { return StatValue() > 0 ? FillRatio() : 0; }

void ActorVital::TriggerValueChanged(StatsChangeEventArgs arg) {
  ActorAttribute::TriggerValueChanged(arg);
  // StatValue is read again, as a listener may have moved it since arg was made. A half-full vital
  // whose maximum goes from 100 to 150 gets 75; a share of 0.3 becomes 1, and a ratio of 0 stays
  // at 0.
  const float share = arg.Ratio * StatValue();
  // Rounding a last sliver of health away would leave a character dead without its ever dying.
  SetCurrentValue(share > 0 ? std::max(Round(share), 1.0f) : 0);
}

void ActorVital::CopyFrom(const ActorStat& stat) {
  ActorAttribute::CopyFrom(stat);
  // Comes after the base call, whose UpdateLinkers may rescale the current value. It is taken as
  // it is and clamped at the next read.
  if (const auto* source = dynamic_cast<const ActorVital*>(&stat)) currentValue_ = source->currentValue_;
  settled_ = false;
}

void ActorVital::Recycle() {
  // Written directly, so OnCurrentValueChange is not raised.
  currentValue_ = 0;
  settled_ = false;
  OnCurrentValueChange.Clear();
  ActorAttribute::Recycle();
}

}  // namespace tavu
