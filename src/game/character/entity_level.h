#pragma once

#include "engine/core/signal.h"

namespace tavu {

class Character;

struct LevelChangeEventArgs {
  int NewLevel = 0;
  int OldLevel = 0;
};

struct GainExpEventArgs {
  int ExpGained = 0;
};

/// A character's level and experience. The game takes both from the server, but it can also work them out itself from
/// `level_config`.
class EntityLevel {
 public:
  /// 0 until first set.
  int Level() const { return level_; }
  /// Clamps it to the limits. For the local player every change but the first is announced.
  void SetLevel(int level);
  /// Experience into the current level.
  int ExpCurrent() const { return expCurrent_; }
  /// Broadcasts "game_player_exp_update" if it differs, and changes no level.
  void SetExpCurrent(int exp);
  int ExpRequired() const { return GetExpRequiredForLevel(level_); }
  /// What it takes to leave that level at the owner's rebirth level; 0 past the end of the table.
  int GetExpRequiredForLevel(int level) const;
  int RebirthLevel() const;
  void CopyFrom(const EntityLevel& other);

  // These move up or down as the experience demands, and raise `OnEntityLevelChange` if the level differs afterwards.

  void ModifyExp(int amount);
  void SetCurrentExp(int exp);
  void CheckCurrentExp();
  void IncreaseLevel();
  void DecreaseLevel();
  void SetLevel(int targetLevel, bool clearExp);

  Handle<Character> ParentChara;
  int LevelMin = 1;
  int LevelMax = 999;
  Signal<const GainExpEventArgs&> OnExpGained;
  Signal<const LevelChangeEventArgs&> OnEntityLevelChange;
  Signal<const LevelChangeEventArgs&> OnEntityLevelUp;
  Signal<const LevelChangeEventArgs&> OnEntityLevelDown;

 private:
  void FitLevelToExp();
  void StepUp();
  void StepDown();
  void AnnounceChangeFrom(int oldLevel);

  int level_ = 0;
  int expCurrent_ = 0;
};

}  // namespace tavu
