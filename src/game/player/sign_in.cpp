/*
 * Turns the server's day counters into the monthly and weekly sign-in lists. Both tracks share one
 * calculation, which finds the current cycle and marks its days as signed or claimable, and both
 * lists are rebuilt whole on each statistics update.
 */
#include "game/player/sign_in.h"

#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/core/log.h"
#include "game/player/player_manager.h"

namespace tavu {
namespace {

constexpr int kWeeklyType = 2;

/// Where the player stands on a track. The server's count of days starts at 1 and rises with each claim.
struct Track {
  // Today's claims are taken off first, so a finished cycle stays on view until the next day. With
  // a length of 35, 36 days and one claim today give start 0 and 35 signed days; 36 days and no
  // claim give start 35, none signed and the first day open.
  Track(int days, int claimsToday, int length)
      : cycleStart((days - claimsToday - 1) / length * length),
        signedDays(days - 1 - cycleStart),
        open(claimsToday == 0) {}

  Ref<SignIn> Day(int index, const signin_config& row) const {
    const auto day = MakeRef<SignIn>();
    day->UpdateByPrototype(row);
    day->Signed = index < signedDays;
    day->Active = open && index == signedDays;
    return day;
  }

  // Must stay declared before `signedDays`, whose initializer reads it.
  int cycleStart;
  int signedDays;
  bool open;
};

}  // namespace

void SignIn::UpdateByPrototype(const signin_config& row) {
  Id = row.id;
  DayIndex = row.day % (SignInManager::MonthDays + 1);
  Reward = {static_cast<RewardType>(row.awardtype), row.awardid, row.num, row.vip_num};
  Description = row.description;
}

SignInManager& SignInManager::Instance() { return PlayerManager::Instance()->SignInMgr(); }

void SignInManager::UpdateByStorage(const character_statistic_info& statistics) {
  const RecordMap<signin_config>& table = PrototypeStorage::Instance().dict_signin_config;
  const Ref<character_daily_info> daily = DataStorage::Instance().my_character_daily_info;

  // A missing daily record counts as no claims today.
  const Track month(statistics.signin_days, daily ? daily->signin_count : 0, MonthDays);
  SignInMonthList.clear();
  for (int i = 0; i < MonthDays; ++i) {
    const int id = month.cycleStart + i + 1;
    // Monthly rows are found by id, running on across cycles: a cycle start of 35 begins at id 36.
    // A missing row leaves the list shorter.
    if (const Ref<signin_config> row = table.Get(id)) {
      SignInMonthList.push_back(month.Day(i, *row));
    } else {
      LogError("Failed to find SignIn Prototype. Id: {}", id);
    }
  }

  const Track week(statistics.signin_once_days, daily ? daily->signin_once_count : 0, WeekDays);
  SignInWeekList.clear();
  for (int i = 0; i < WeekDays; ++i) {
    // Weekly rows are found by day number instead, so the same seven days serve each week.
    for (const Ref<signin_config>& row : table.FindAll(&signin_config::day, i + 1)) {
      if (row->type == kWeeklyType) SignInWeekList.push_back(week.Day(i, *row));
    }
  }
}

void SignInManager::UpdateByStorage(const character_daily_info& daily) {
  TodaySignedMonth = daily.signin_count > 0;
  TodaySignedWeek = daily.signin_once_count > 0;
}

}  // namespace tavu
