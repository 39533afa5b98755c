/*
 * Decides whether a condition text holds for a given state, and reads the values it compares. The
 * text is parsed by DataParserHelper, each left side is fetched through a callback, and the
 * outcomes are folded from left to right into one bool. GetConditionValue is the callback for the
 * player's own state and picks a source by the range of the id: item rows, derived values or a
 * stored record field. The notify list walks the same parsed comparisons, so it covers the ids
 * that a check would read.
 */
#include "data/conditions/data_get_helper.h"

#include <algorithm>

#include "data/conditions/automation_command_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/data_storage.h"
#include "data/special_notify.h"

namespace tavu::DataGetHelper {
namespace {

// Ids up to here are conditions and larger ones are items. A number above it but outside the item
// range, such as 100,000, reads 0.
constexpr int kLastConditionId = 99'999;
// Both ends of the computed range belong to it.
constexpr int kFirstComputedId = 2001;
constexpr int kLastComputedId = 3998;
constexpr int kFirstItemId = 100'001;
constexpr int kLastItemId = 1'199'998;

// A variable on the left takes precedence over the id, and value_of is then not asked. Parsed
// comparisons carry one of the six operators tested here, since the parser drops a piece without
// one.
bool Holds(const condition& comparison, const std::function<int(int)>& value_of) {
  const float left = comparison.left_str.empty() ? static_cast<float>(value_of(comparison.id))
                                                 : AutomationCommandHelper::getFloat(comparison.left_str);
  const std::string& compare = comparison.compare;
  if (compare == ">=") return left >= comparison.value;
  if (compare == "<=") return left <= comparison.value;
  if (compare == "=") return left == comparison.value;
  if (compare == "!=") return left != comparison.value;
  if (compare == ">") return left > comparison.value;
  if (compare == "<") return left < comparison.value;
  return true;
}

// Adds up the amounts of all rows with this id whose part is 0. Rows of 3 and 2 with part 0 and a
// row of 1 with part 4 give 5.
int CountUnwornItems(int item_id) {
  int amount = 0;
  for (const Ref<Record>& row : DataStorage::Instance().my_item_info_arr.Rows()) {
    // The cast is unchecked and relies on this array holding item_info rows only.
    const auto& item = static_cast<const item_info&>(*row);
    if (item.item_id == item_id && item.part == 0) amount += item.amount;
  }
  return amount;
}

}  // namespace

bool CheckConditionString(std::string_view text) { return CheckConditionString(text, GetConditionValue); }

bool CheckConditionString(std::string_view text, const std::function<int(int)>& value_of) {
  // Neutral for "&", which is also the joiner of a first comparison written without one.
  bool result = true;
  for (const condition& comparison : DataParserHelper::getConditionsFromString(text)) {
    // Evaluated before joining, so value_of is asked even when the result is already settled.
    const bool holds = Holds(comparison, value_of);
    // "&" does not bind tighter than "|": "(a)|(b)&(c)" means (a or b) and c. With a true and b
    // and c false it fails.
    result = comparison.left_operation == "|" ? result || holds : result && holds;
  }
  return result;
}

std::vector<std::string> getConditionNotifyStringList(std::string_view text) {
  std::vector<std::string> names;
  for (const condition& comparison : DataParserHelper::getConditionsFromString(text)) {
    std::string name = SpecialNotify::getConditionNotifyName(comparison.id);
    // Ids without an event are left out, and a name shared by several ids is listed once, at its
    // first place.
    if (!name.empty() && std::ranges::find(names, name) == names.end()) names.push_back(std::move(name));
  }
  return names;
}

// Examples: 390001 counts items, 2500 goes to GetMoreConditionValue, and a plain condition id is
// read from its record. An unknown id reads -1, so even "at least 0" fails for it.
int GetConditionValue(int id) {
  if (id > kLastConditionId) return id >= kFirstItemId && id <= kLastItemId ? CountUnwornItems(id) : 0;
  const bool computed = id == ENUM_CONDITION_GUILD_CONTRIBUTE_MONEY || id == ENUM_CONDITION_GUILD_CONTRIBUTE_HISTORY ||
                        (id >= kFirstComputedId && id <= kLastComputedId);
  return computed ? GetMoreConditionValue(id) : EnumConditionHelper::getValueFromEnum(id);
}

}  // namespace tavu::DataGetHelper
