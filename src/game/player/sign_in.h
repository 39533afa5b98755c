#pragma once

#include <string>
#include <vector>

#include "game/player/items/reward.h"

namespace tavu {

struct character_daily_info;
struct character_statistic_info;
struct signin_config;

/// One day of a sign-in track.
struct SignIn {
  void UpdateByPrototype(const signin_config& row);

  int Id = 0;
  int DayIndex = 0;
  std::string Description;
  CommonReward Reward;
  bool Signed = false;
  /// It can be claimed now.
  bool Active = false;
};

/// The monthly and the weekly track, which the player manager rebuilds from the server's counters.
class SignInManager {
 public:
  static constexpr int MonthDays = 35;
  static constexpr int WeekDays = 7;

  /// The current player manager's.
  static SignInManager& Instance();

  /// Rebuilds both lists, with today's counts from the store.
  void UpdateByStorage(const character_statistic_info& statistics);
  void UpdateByStorage(const character_daily_info& daily);

  std::vector<Ref<SignIn>> SignInMonthList;
  std::vector<Ref<SignIn>> SignInWeekList;
  bool TodaySignedMonth = false;
  bool TodaySignedWeek = false;
};

}  // namespace tavu
