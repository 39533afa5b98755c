#pragma once

#include <array>
#include <string>
#include <string_view>

/// The record fields whose changes get a "Storage_" notice of their own.
namespace tavu::SpecialNotify {

/// A bare record name marks a record that has such fields, and "other" stands for all its remaining ones.
inline constexpr auto kSpecialFields = std::to_array<std::string_view>(
    {"character_info", "character_info.gold", "character_info.diamond", "character_info.exp", "character_info.stage",
     "character_info.level", "character_info.other", "character_info.last_online"});

bool checkSpeicialNofity(std::string_view str);

/// The notice after which a field of the player's record or rows may differ; an empty `field` means any.
/// Empty when the store keeps no such record.
std::string NotifyNameOf(std::string_view record, std::string_view field);
/// The same for the value of a condition id.
std::string getConditionNotifyName(int condition_enum);

}  // namespace tavu::SpecialNotify
