#pragma once

#include <string>
#include <string_view>

#include "data/records/containers.h"
#include "engine/core/ordered_map.h"

/// For tools and logs: what changed between two records, or two lists of records, of one type.
namespace tavu::DataManager {

using Differences = OrderedMap<std::string, std::string>;

/// "level" → "1=>2" for each field that differs; nothing when a record is absent.
Differences CompareObject(const Ref<Record>& before, const Ref<Record>& after);

/// "[id=7].level" → "1=>2", and "[id=8]" → "Added" or "Removed". Rows with equal keys pair up in order, and a path that
/// comes again is numbered: "[id=8]_1". An empty `key_field` means "id".
Differences CompareListObject(const AnyRecordList& before, const AnyRecordList& after, std::string_view key_field = "");

}  // namespace tavu::DataManager
