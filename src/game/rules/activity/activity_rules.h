#pragma once

#include <vector>

#include <string>
#include "engine/core/ref.h"

namespace tavu {

struct activity_quest_config;
struct activity_config;

/// An activity is visible inside its window, unless the state of its tasks hides it.
namespace UIFeatureActivity {

/// A catalogue's visible activities, the latest to start first.
std::vector<Ref<activity_config>> GetActivities(int catalog);
// Each is empty while there is none.
Ref<activity_config> Get7DayActivity();
Ref<activity_config> GetLimitTimeActivity();
Ref<activity_config> GetLimitTimeDisCountActivity();

/// The sub-activities of one day (1 to 7) of a seven-day event, in table order, whatever their times.
std::vector<Ref<activity_config>> Get7DayActivityEachDay(int fatherActivityId, int Day);
/// Latest start first, by exchanges in place: a row without a start time keeps its place.
void SortActivityListByActivityStartTime(std::vector<Ref<activity_config>>& activitiesList);

Ref<activity_config> GetActivityConfigByActivityId(int ActivityId);
Ref<activity_quest_config> GetActivityQuestConfigByQuestId(int id);
/// Started and not yet over, whether or not it is visible.
bool CheckActivityIsActive(int activityId);
/// One of the row's times as a date, even if the row counts from the server's opening.
std::string AbsoluteTime(const activity_config& row, const std::string& time);

}  // namespace UIFeatureActivity

/// The values of `activity_config::catalog`. Each of the seven days has its own, `kDayCatalogBase` + the day.
inline constexpr int kGeneralCatalog = 1;
inline constexpr int kSevenDayCatalog = 2;
inline constexpr int kWelfareCatalog = 3;
inline constexpr int kDayCatalogBase = 10;
/// The days of the seven-day events.
inline constexpr int kEventDays = 7;

}  // namespace tavu
