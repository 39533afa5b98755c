#pragma once

#include <map>

#include "engine/core/enum_names.h"
#include "engine/core/handle.h"

namespace tavu {

/// `QuickBattle` is also the id of its condition.
TAVU_ENUM(StatisticType, None, MonsterKilled, GoldGain, StageProgress, QuickBattle = 302);

/// A counter that holds what it is given.
class StatisticBase {
 public:
  explicit StatisticBase(StatisticType type) : Type(type) {}
  virtual ~StatisticBase() = default;

  virtual int Value() const { return value_; }
  void SetValue(int value) { value_ = value; }

  const StatisticType Type;

 private:
  int value_ = 0;
};

/// A counter that reads the condition of its type's number.
class ConditionStatistic final : public StatisticBase {
 public:
  using StatisticBase::StatisticBase;
  int Value() const override;
};

/// A typed view of a few of the player's counters.
class StatisticManager : public Tracked {
 public:
  /// The current player manager's.
  static StatisticManager& Instance();
  static Ref<StatisticBase> CreateStatistic(StatisticType type);

  /// Made on first use.
  Ref<StatisticBase> GetStatistic(StatisticType type);
  /// While registered, the campaign's stage level follows the statistics record.
  void RegisterServerEvents();
  void UnRegisterServerEvents();

 private:
  std::map<StatisticType, Ref<StatisticBase>> statistics_;
};

}  // namespace tavu
