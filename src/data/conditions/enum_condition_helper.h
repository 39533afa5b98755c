#pragma once

#include <map>
#include <string_view>

namespace tavu {

/// The ids below 100000 that a condition can compare. Unscoped, since tables and requests carry them as plain
/// numbers beside item ids.
enum ENUM_CONDITION : int {
#define CONDITION(id, name, ...) ENUM_CONDITION_##name = id,
#include "data/conditions/conditions.def"
#undef CONDITION
};

enum class ENUM_TIPS_TYPE {
#define TIPS_TYPE(id, name, events) name = id,
#include "data/conditions/tips_types.def"
#undef TIPS_TYPE
};

namespace EnumConditionHelper {

/// The record type that a condition's value comes from, or "".
std::string_view RecordOf(int condition);
/// The field that holds it, or "" for a computed value.
std::string_view FieldOf(int condition);

/// For each red-dot type, the store events that can change it: without "Storage_", joined by ",".
const std::map<ENUM_TIPS_TYPE, std::string_view>& TipsEvents();

/// The stored field's value: 0 while the player has no such record, -1 if the id names no field of a single record.
int getValueFromEnum(int condition_enum);

}  // namespace EnumConditionHelper
}  // namespace tavu
