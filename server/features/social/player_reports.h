#pragma once

#include "server/core/request.h"

namespace tavu::server {

/// What a player writes for the team to read (feedback, cheat reports) is kept in the player's own list, so it is
/// bounded twice: so many a game day, and the newest so many in all.
inline constexpr int kReportsKept = 30;

/// A new row of the player's reports of type `T` (with its `content` and `time`), or null once `most_a_day` have come
/// today. The oldest past `kReportsKept` go.
template <class T>
Ref<T> KeepReport(Request& request, int most_a_day) {
  RecordList<T> kept = request.store.Shared<T>(request.Me().Id());
  const DateTime today = GameDay(request.now);
  const auto sentToday = kept.FindAll([&](const T& row) {
    const std::optional<DateTime> time = DateTime::TryParse(row.time);
    return time && GameDay(*time) == today;
  });
  if (static_cast<int>(sentToday.size()) >= most_a_day) return nullptr;
  while (kept.Count() >= kReportsKept) kept.RemoveAt(0);
  kept.Add(MakeRef<T>());
  kept.Last()->time = request.now.ToString();
  return kept.Last();
}

}  // namespace tavu::server
