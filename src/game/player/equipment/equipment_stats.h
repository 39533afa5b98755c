#pragma once

#include "game/character/stats/stat_collection.h"

namespace tavu {

/// The bonuses of an item, a slot, a suit or a formation: a profession's stats and links with every base value at 0.
/// `Id` is the profession.
class EquipmentStats final : public ActorStatsCollection {
 public:
  /// An empty one from the pool; hand it back with `Recycle`.
  static Ref<EquipmentStats> Create() { return ObjectPool<EquipmentStats>::Instance().GetObjectFromPool(); }

  /// Takes the character as its parent, and its level. Does nothing without one.
  void InitWithCharacter(Handle<Character> owner);
  int CharacterLevel() const { return level_; }
  void SetCharacterLevel(int level);

  /// Does nothing for the profession that it already has.
  void ConfigurateStats(int classType);
  void ConfigurateStats() override;

  /// Adds a flat amount to a stat, and recomputes that stat.
  void AddBonus(ActorStatType type, float amount, StatModifierSource source);
  /// The power that its values are worth to a class; for one without a template, to the first profession.
  int ScoreFor(CharacterClassType classType) const;

  void Recycle() override;

 private:
  float ListedValue(const ActorAttribute& stat) const override { return stat.StatModifierValue(); }

  int level_ = 0;
};

}  // namespace tavu
