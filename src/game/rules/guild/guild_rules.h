#pragma once

#include <string_view>

#include "data/data_manager.h"

namespace tavu::UIFeatureGuild {

inline bool HasJoinedGuild() { return DataManager::my_guild_id() > 0; }

/// Only ASCII digits, or empty.
inline bool IsNumber(std::string_view text) { return text.find_first_not_of("0123456789") == text.npos; }

/// Empty for a character outside the player's guild.
Ref<guild_member_info> GetGuildMember(int chara_id);
inline Ref<guild_member_info> GetMyGuildDetail() { return GetGuildMember(DataManager::my_character_id()); }

/// The daily task that yesterday's raid progress has earned; 0 for none.
int DailyCompletedStageTaskID();
/// Today's has been claimed.
bool IsCompletedDailyStageTaskID();

}  // namespace tavu::UIFeatureGuild
