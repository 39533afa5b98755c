/*
 * Keeps a level and the experience within it in step. The plain setters store a value and tell the
 * listeners; the methods that follow the experience go through FitLevelToExp, which moves one
 * level at a time with StepUp and StepDown. Their callers note the level beforehand and hand it to
 * AnnounceChangeFrom, so its signal spans the whole move, such as 3 to 6. Requirements come from
 * dict_level_config for the owner's current rebirth level.
 */
#include "game/character/entity_level.h"

#include "data/prototype_storage.h"
#include "game/character/character.h"
#include "game/events.h"
#include "shell/notify_mgr.h"

namespace tavu {

void EntityLevel::SetLevel(int level) {
  if (level == level_) return;
  const int oldLevel = level_;
  level_ = std::min(std::max(level, LevelMin), LevelMax);
  if (oldLevel == 0 || !ParentChara || !ParentChara->HasLocalPlayerUID()) return;
  NotifyMgr::Broadcast(Events::GamePlayerLevelUpdate);
  OnEntityLevelChange.Raise({level, oldLevel});
}

void EntityLevel::SetExpCurrent(int exp) {
  if (exp == expCurrent_) return;
  expCurrent_ = exp;
  NotifyMgr::Broadcast(Events::GamePlayerExpUpdate);
}

int EntityLevel::GetExpRequiredForLevel(int level) const {
  const int rebirthLevel = RebirthLevel();
  // What it takes to leave a level is written on the row of the next.
  const auto next = PrototypeStorage::Instance().dict_level_config.Find(
      [&](const level_config& row) { return row.reborn == rebirthLevel && row.level == level + 1; });
  return next ? next->exp : 0;
}

int EntityLevel::RebirthLevel() const { return ParentChara ? ParentChara->RebirthLevel() : 0; }

// Neither setter fits the level to the experience, so the pair arrives as it is, apart from this
// object's own level limits.
void EntityLevel::CopyFrom(const EntityLevel& other) {
  SetLevel(other.level_);
  SetExpCurrent(other.expCurrent_);
}

void EntityLevel::ModifyExp(int amount) { SetCurrentExp(expCurrent_ + amount); }

void EntityLevel::SetCurrentExp(int exp) {
  // Negative for a loss. OnExpGained is raised before the level is fitted, so its listeners still
  // see the old level.
  const int gained = exp - expCurrent_;
  SetExpCurrent(exp);
  OnExpGained.Raise({gained});
  CheckCurrentExp();
}

void EntityLevel::CheckCurrentExp() {
  const int oldLevel = level_;
  FitLevelToExp();
  AnnounceChangeFrom(oldLevel);
}

void EntityLevel::IncreaseLevel() {
  const int oldLevel = level_;
  StepUp();
  AnnounceChangeFrom(oldLevel);
}

void EntityLevel::DecreaseLevel() {
  const int oldLevel = level_;
  StepDown();
  AnnounceChangeFrom(oldLevel);
}

void EntityLevel::SetLevel(int targetLevel, bool clearExp) {
  const int oldLevel = level_;
  SetLevel(targetLevel);
  if (clearExp) {
    SetExpCurrent(0);
  } else {
    FitLevelToExp();
  }
  AnnounceChangeFrom(oldLevel);
}

void EntityLevel::FitLevelToExp() {
  // With 250 experience at level 1 and requirements of 100 and 200, it goes to level 2 with 150
  // left and stops. Experience equal to the requirement doesn't move up.
  while (true) {
    // A negative requirement in the table would never let this end.
    const int required = std::max(ExpRequired(), 0);
    if (expCurrent_ > required) {
      SetExpCurrent(expCurrent_ - required);
      StepUp();
    } else if (expCurrent_ < 0) {
      // Level 3 with -30, and a requirement of 200 for level 2, becomes level 2 with 170. The sum
      // comes before StepDown, which lowers level_ and, at LevelMin, replaces the experience with
      // 0.
      SetExpCurrent(expCurrent_ + GetExpRequiredForLevel(level_ - 1));
      StepDown();
    } else {
      return;
    }
  }
}

void EntityLevel::StepUp() {
  const int oldLevel = level_;
  if (oldLevel + 1 > LevelMax) {
    // At the cap the experience is set to the requirement itself, which isn't above it, so
    // FitLevelToExp ends.
    SetExpCurrent(std::max(GetExpRequiredForLevel(LevelMax), 0));
  } else {
    SetLevel(oldLevel + 1);
  }
  OnEntityLevelUp.Raise({level_, oldLevel});
}

void EntityLevel::StepDown() {
  const int oldLevel = level_;
  if (oldLevel - 1 < LevelMin) {
    SetExpCurrent(0);
  } else {
    SetLevel(oldLevel - 1);
  }
  OnEntityLevelDown.Raise({level_, oldLevel});
}

void EntityLevel::AnnounceChangeFrom(int oldLevel) {
  if (level_ != oldLevel) OnEntityLevelChange.Raise({level_, oldLevel});
}

}  // namespace tavu
