#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_manager.h"
#include "data/name_rules.h"
#include "engine/core/date_time.h"

namespace tavu {

/// The search type of `GuildGetList`, and the key of the guild lists that it fills.
enum class UIEnum_GuildListType { None = -1, Recommend = 1, Top = 2, Search = 3 };

/// A member's `place`. Co-leaders and the leader manage the members and spend the guild's funds.
enum ENUM_GUILDMEMBER_PLACE { MEMBER_NONE = 0, MEMBER = 1, EPIC = 3, COLEADER = 5, LEADER = 10 };

/// The `module_effect` of a technology level.
enum ENUM_GUILD_TECH {
  GUILD_TECH_PRAY_CONTRIBUTION = 1,
  GUILD_TECH_PRAY_COUNT = 2,
  GUILD_TECH_TRAIN_EXP = 3,
  GUILD_TECH_STAGE_PROGRESS = 4,
  GUILD_TECH_DONATE_COUNT = 5,
  GUILD_TECH_SHOP_DISCOUNT = 6,
};

namespace UIFeatureGuild {

/// The applicants ticked in the applications panel.
inline std::vector<int> cacheCurSelectApplyMember;

inline bool HasJoinedGuild() { return DataManager::my_guild_id() > 0; }

/// Only ASCII digits, or empty.
inline bool IsNumber(std::string_view text) { return NameRules::IsDigitsOnly(text); }

/// The guilds of the server's list of that type, most active first; guilds of equal activity keep the server's order.
std::vector<Ref<guild_info>> GetGuildRecommendList(UIEnum_GuildListType type);
/// Their ids, in order: the ranks that the guild cells show.
std::vector<int> GetRecommendGuildOrder(const std::vector<Ref<guild_info>>& guilds);

/// Empty outside 1 to 5.
std::string GetRebornIconName(int reborn);
/// The name of a position; empty for any other value.
std::string GetPosition(int place);
/// A service's bonus from the guild's technologies: the last of them that gives the effect wins, 0 if none does.
int GetMyGuildTech(int techenum);
/// The highest guild level, as first computed.
int GetGuildConfigMaxLevel();

/// Empty for a character outside the player's guild.
Ref<guild_member_info> GetGuildMember(int chara_id);
inline Ref<guild_member_info> GetMyGuildDetail() { return GetGuildMember(DataManager::my_character_id()); }
/// The player's position; MEMBER_NONE outside a guild.
int MyPlace();

/// The daily task that yesterday's raid progress has earned; 0 for none.
int DailyCompletedStageTaskID();
/// Today's has been claimed.
bool IsCompletedDailyStageTaskID();

/// The guild battle's stage, one of `GuildBattleRules::Stage`; a battle being fought while the store holds none.
int GuildBattleStage();
/// The temples' actions are open while the battle is fought, or while no stage is known.
bool IsGuildBattleRunning();
/// The end of the battle being fought, as its stage record gives it; empty while none is, or its end is unknown.
std::optional<DateTime> GuildBattleFoughtUntil();
/// A challenge can be made now: the battle is fought and, by the game's clock, its end hasn't come.
bool IsGuildBattleFoughtNow();

}  // namespace UIFeatureGuild
}  // namespace tavu
