#pragma once

#include "game/character/stats/stat_collection.h"
#include "game/character/stats/stat_snapshots.h"

namespace tavu {

/// A character's stats: laid out from its template and scaled to its level.
class CharacterStats : public ActorStatsCollection {
 public:
  int CharacterLevel() const { return level_; }
  /// Rescales every stat, and refills the health of a living character.
  virtual void SetCharacterLevel(int level);

  /// Lays the stats out from a template; for the one that they already have, it only resets them.
  virtual void ConfigurateStats(int id);
  void ConfigurateStats() override;
  /// No modifiers, level 1, full vitals.
  virtual void Reset();
  /// Recomputes the copy, and takes over the vitals' current values.
  void CopyFrom(const ActorStatsCollection& stats) override;
  void Recycle() override;

  /// The power that these stats are worth, leaving buffs out.
  int ComputePower() const;

  CharacterClassType ClassType = CharacterClassType::None;
  Ref<CharacterAsset> CharaAsset;
  Signal<const LevelUpEventArgs&> OnCharacterLevelUp;

 private:
  void ConfigurateStat(AttributeAsset& row);
  void ApplyLevel(int level);
  void CopyUncomputed(const ActorStatsCollection& stats);

  int level_ = 1;
};

}  // namespace tavu
