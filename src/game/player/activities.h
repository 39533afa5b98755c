#pragma once

#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/enum_names.h"
#include "engine/core/handle.h"

namespace tavu {

struct activity_config;

TAVU_ENUM(ActivityType, ACTIVITY_NORMAL, ACTIVITY_WEB, ACTIVITY_RELATEDUI);

/// A time-limited event: plain, a web page or a link to a panel, as `Type` says.
struct ActivityBase {
  void UpdateFromPrototype(const activity_config& row);

  /// The earliest time for a text that is no date.
  DateTime StartTime() const { return DateTime::Parse(StartTimeStr); }
  DateTime ExpireTime() const { return DateTime::Parse(ExpireTimeStr); }
  /// Strictly between the two times, by the game clock.
  bool IsActive() const;
  bool IsStarted() const;
  bool IsExpired() const;

  int Id = 0;
  ActivityType Type = ActivityType::ACTIVITY_NORMAL;
  std::string Name;
  std::string Description;
  /// Only a web activity has one.
  std::string URL;
  std::string ImageURL;
  /// Absolute, even if the row counts from the server's opening.
  std::string StartTimeStr;
  std::string ExpireTimeStr;
  /// The `ENUM_UI_PANEL` to open, and its argument.
  int RelatedUI = 0;
  int RelatedUIValue = 0;
};

/// An activity for each `activity_config` row. Each rebuild makes new ones and is broadcast as
/// "game_activity_list_updated".
class ActivityManager : public Tracked {
 public:
  static ActivityManager& Instance();

  const std::vector<Ref<ActivityBase>>& Activities() const { return activities_; }
  Ref<ActivityBase> GetActivityByID(int id) const;
  void AddActivity(const activity_config& row);
  void RemoveActivity(const Ref<ActivityBase>& activity) { std::erase(activities_, activity); }

  /// Also rebuilds at once.
  void RegisterServerEvents();
  void UnRegisterServerEvents();

 private:
  void Rebuild();

  std::vector<Ref<ActivityBase>> activities_;
};

}  // namespace tavu
