#pragma once

#include <string_view>

#include "data/data_manager.h"

namespace tavu::UIFeatureGuild {

inline bool HasJoinedGuild() { return DataManager::my_guild_id() > 0; }

/// Only ASCII digits, or empty.
inline bool IsNumber(std::string_view text) { return text.find_first_not_of("0123456789") == text.npos; }

}  // namespace tavu::UIFeatureGuild
