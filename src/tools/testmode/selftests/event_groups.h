#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace tavu {

/// Named events in groups, for the bus's self test.
struct EventName {
  std::string eventName;
};

struct EventGroup {
  std::string groupName;
  std::vector<EventName> nameList;
};

namespace EventConfig {

/// Builds the configured groups anew on each call.
const std::vector<Ref<EventGroup>>& GetInitEventGroupList();

}  // namespace EventConfig

/// The groups by name.
class EventMgr {
 public:
  static EventMgr& instance();

  /// Builds the table again from freshly made groups; a later group of a name replaces an earlier one.
  void Init();
  /// Empty for a name that no group has.
  Ref<EventGroup> operator[](const std::string& groupName) const;

 private:
  std::map<std::string, Ref<EventGroup>> group2event_;
};

}  // namespace tavu
