/*
 * Works out how many maze moves have come back. The period and the cap are read from the tables,
 * and `Regained` turns the seconds since the last count into moves, keeping no state of its own.
 */
#include "data/maze_move_rules.h"

#include <algorithm>

#include "data/prototype_storage.h"
#include "engine/core/date_time.h"
#include "engine/core/math.h"

namespace tavu::MazeMoveRules {

int PeriodSeconds(const PrototypeStorage& tables, const tech_level_config* recover) {
  const float minutes = recover ? recover->effect : static_cast<float>(tables.s_maze_setting->maze_move_recover_time);
  return TruncateToInt(60 * minutes);
}

int MostRegained(const PrototypeStorage& tables, const tech_level_config* cap, int vip) {
  const Ref<vip_config> level = tables.dict_vip_config.Get(vip);
  return tables.s_maze_setting->maze_move_base + (cap ? TruncateToInt(cap->delta_effect) : 0) +
         (level ? level->maze_move : 0);
}

Count Regained(int held, int most, long long sinceSeconds, int leftSeconds, int periodSeconds) {
  if (periodSeconds <= 0) return {.moves = held, .leftSeconds = leftSeconds};
  const long long elapsed = std::max(sinceSeconds, 0LL) + leftSeconds;
  // Kept in 64 bits, since an unreadable time yields more seconds than an int holds. The narrowing
  // below is reached only under the cap. With 3 held of 10, 1300 seconds gone, 100 left over and a
  // period of 600, 1400 seconds give 2 moves: 5 held, 200 carried, 400 to wait.
  const long long regained = elapsed / periodSeconds;
  // Time spent full goes towards nothing: a move spent from full, or a cap raised, waits a whole period.
  if (held >= most) return {.moves = held};
  if (held + regained >= most) return {.moves = most};
  const int left = static_cast<int>(elapsed % periodSeconds);
  return {.moves = held + static_cast<int>(regained), .leftSeconds = left, .secondsToNext = periodSeconds - left};
}

long long SecondsSince(std::string_view countedAt, DateTime now) {
  return static_cast<long long>((now - DateTime::Parse(countedAt)).TotalSeconds());
}

}  // namespace tavu::MazeMoveRules
