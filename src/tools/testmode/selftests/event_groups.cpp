/*
 * Builds two fixed groups of event names and keeps them in a table that EventMgr searches by group
 * name; Init must run before a lookup finds anything.
 */
#include "tools/testmode/selftests/event_groups.h"

namespace tavu {
namespace {

std::vector<Ref<EventGroup>>& GroupList() {
  static std::vector<Ref<EventGroup>> groups;
  return groups;
}

Ref<EventGroup> Group(std::string name, std::vector<std::string> events) {
  auto group = MakeRef<EventGroup>();
  group->groupName = std::move(name);
  for (std::string& event : events) group->nameList.push_back({std::move(event)});
  return group;
}

}  // namespace

const std::vector<Ref<EventGroup>>& EventConfig::GetInitEventGroupList() {
  // Assigning replaces the contents of the one static list: a reference returned earlier shows the
  // new groups, while a Ref taken earlier keeps its old group.
  GroupList() = {Group("group_1", {"event_1_1", "event_1_2"}), Group("group_2", {"event_2_1", "event_2_2"})};
  return GroupList();
}

EventMgr& EventMgr::instance() {
  static EventMgr manager;
  return manager;
}

void EventMgr::Init() {
  group2event_.clear();
  for (const Ref<EventGroup>& group : EventConfig::GetInitEventGroupList()) group2event_[group->groupName] = group;
}

Ref<EventGroup> EventMgr::operator[](const std::string& groupName) const {
  const auto found = group2event_.find(groupName);
  return found == group2event_.end() ? nullptr : found->second;
}

}  // namespace tavu
