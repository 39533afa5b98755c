/*
 * Keeps the list of activities in step with the `activity_config` table. Registering builds the
 * list and then listens for changes of the table; each change empties the list, makes new
 * activities and broadcasts that it is updated. References held from before a rebuild are no
 * longer in the list.
 */
#include "game/player/activities.h"

#include <algorithm>

#include "data/prototype_storage.h"
#include "game/events.h"
#include "game/rules/common/time_text.h"
#include "shell/notify_mgr.h"
#include "shell/time_manager.h"

namespace tavu {

void ActivityBase::UpdateFromPrototype(const activity_config& row) {
  // Below 1 the row's text is already absolute and is kept as it is.
  const auto absolute = [&](const std::string& time) {
    return row.use_server_global_time < 1 ? time : UIFeatureCommon::GetOpenTimeToAbsoluteTime(time);
  };
  Id = row.id;
  Name = row.name;
  StartTimeStr = absolute(row.starttime);
  ExpireTimeStr = absolute(row.expiretime);
  Description = row.description;
  Type = static_cast<ActivityType>(row.type_enum);
  ImageURL = row.picurl;
  RelatedUI = row.ui_panel;
  RelatedUIValue = row.ui_panel_arg;
  if (Type == ActivityType::ACTIVITY_WEB) URL = row.url;
}

bool ActivityBase::IsActive() const {
  const DateTime now = TimeManager::Now();
  return StartTime() < now && now < ExpireTime();
}

// The start itself counts as started but not yet as active.
bool ActivityBase::IsStarted() const { return TimeManager::Now() >= StartTime(); }
// At the exact end an activity is neither active nor expired. An unreadable end parses as the
// earliest time, so it counts as expired.
bool ActivityBase::IsExpired() const { return TimeManager::Now() > ExpireTime(); }

ActivityManager& ActivityManager::Instance() {
  static ActivityManager instance;
  return instance;
}

Ref<ActivityBase> ActivityManager::GetActivityByID(int id) const {
  // With duplicate ids, the first in the list wins.
  const auto found = std::ranges::find(activities_, id, [](const auto& activity) { return activity->Id; });
  return found != activities_.end() ? *found : nullptr;
}

void ActivityManager::AddActivity(const activity_config& row) {
  activities_.emplace_back(MakeRef<ActivityBase>())->UpdateFromPrototype(row);
}

void ActivityManager::RegisterServerEvents() {
  Rebuild();
  NotifyMgr::AddListener(Events::StorageDictActivityConfig, this, &ActivityManager::Rebuild);
}

void ActivityManager::UnRegisterServerEvents() { NotifyMgr::RemoveListeners(this); }

void ActivityManager::Rebuild() {
  activities_.clear();
  for (const Ref<activity_config>& row : PrototypeStorage::Instance().dict_activity_config) AddActivity(*row);
  NotifyMgr::Broadcast(Events::GameActivityListUpdated);
}

}  // namespace tavu
