#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// Answers conditions from the player's current state.
namespace tavu::DataGetHelper {

/// Comparisons combine strictly from left to right. A text with none holds.
bool CheckConditionString(std::string_view text);
/// The same over somebody else's state.
bool CheckConditionString(std::string_view text, const std::function<int(int id)>& value_of);
/// The store events after which the expression may have another value.
std::vector<std::string> getConditionNotifyStringList(std::string_view text);

/// The value of an `ENUM_CONDITION` id, or how many of an item the player holds.
int GetConditionValue(int id);
/// The ids that are counted or derived rather than stored; -1 for any other.
int GetMoreConditionValue(int id);

/// For the ids that only the game can answer: `BAG_SLOT_FULL` and `EQUIP_SLOT_CAN_LEVELUP`. They read 0 without one.
void SetConditionProvider(int id, std::function<int()> provider);

}  // namespace tavu::DataGetHelper
