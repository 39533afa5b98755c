#pragma once

#include <string_view>

namespace tavu {

class DateTime;
class PrototypeStorage;
struct tech_level_config;

/// How maze moves come back by themselves, counted by the client and the practice server alike.
namespace MazeMoveRules {

/// The techs that shorten the wait for a move and raise how many come back.
inline constexpr int kMoveMaxTech = 2;
inline constexpr int kMoveRecoverTech = 3;

/// Seconds for one move to come back: the learnt recovery tech level's minutes, else the setting's. `recover` may be
/// null.
int PeriodSeconds(const PrototypeStorage& tables, const tech_level_config* recover);
/// The most moves that come back: the base, the learnt cap tech level's extra and the VIP level's. `cap` may be null.
int MostRegained(const PrototypeStorage& tables, const tech_level_config* cap, int vip);

struct Count {
  int moves = 0;
  /// Gone towards the next move, to be carried into the next count.
  int leftSeconds = 0;
  /// Until the next move comes back; -1 once the moves are full, or when none come back.
  int secondsToNext = -1;
};
/// The moves held `sinceSeconds` after a count that left `held` and `leftSeconds` towards the next: one every
/// `periodSeconds`, up to `most`. Moves held beyond it, as bought ones, are kept. Once full, no seconds are carried. A
/// clock set back brings none back and takes none; a period of no time brings none.
Count Regained(int held, int most, long long sinceSeconds, int leftSeconds, int periodSeconds);
/// Whole seconds from the last count, as the record keeps its time, to `now`. A time that can't be read counts from
/// the earliest day there is, so the moves read as full.
long long SecondsSince(std::string_view countedAt, DateTime now);

}  // namespace MazeMoveRules
}  // namespace tavu
