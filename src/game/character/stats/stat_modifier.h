#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "game/character/character_types.h"
#include "shell/object_pool.h"

namespace tavu {

class ActorStatModifiable;

/// One bonus on a stat: an amount for the add kinds, a fraction for the percent kinds (0.1 is +10 %) and a factor for
/// `StatModifierBasePercentFinal` (1.1 is +10 %).
class StatModifier final : public IObjectPoolMethods {
 public:
  /// Empty for a type that is none of the five kinds.
  static Ref<StatModifier> CreateInstance(StatModifierType type, float value = 0,
                                          StatModifierSource source = StatModifierSource::None);
  /// A stacking modifier of the same kind, value and source.
  Ref<StatModifier> Clone() const { return CreateInstance(type_, value_, Source); }

  /// `None` once recycled, so that it counts for nothing on a stat that still lists it.
  StatModifierType ModType() const { return type_; }
  float Value() const { return value_; }
  /// A different value recomputes the stats that hold the modifier.
  void SetValue(float value);

  /// Harmless on a modifier that something else has already recycled.
  void Recycle() override;

  /// One that doesn't stack counts only if it beats the sum of its kind.
  bool Stacks = true;
  StatModifierSource Source = StatModifierSource::None;

 private:
  friend class ActorStatModifiable;

  StatModifierType type_ = StatModifierType::None;
  float value_ = 0;
  std::vector<Handle<ActorStatModifiable>> holders_;
};

}  // namespace tavu
