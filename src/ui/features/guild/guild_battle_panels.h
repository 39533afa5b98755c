#pragma once

#include <string_view>

#include "data/conditions/enum_condition_helper.h"
#include "data/guild_battle_rules.h"

namespace tavu {

class UIHandler;
class UIUpdater;
struct guild_battle_reward_config;

// The guild battle's counters and ids, by the names its panels use.
inline constexpr int ENUM_DAILY_LIMIT_GUILD_BATTLE_COUNT = ENUM_CONDITION_GUILD_BATTLE_COUNT;
inline constexpr int ENUM_DAILY_LIMIT_GUILD_BATTLE_REFRESH_COUNT = ENUM_CONDITION_GUILD_BATTLE_REFRESH_COUNT;
inline constexpr int ENUM_INCOME_GUILD_BATTLE_MEMBER_SCORE = ENUM_CONDITION_GUILD_BATTLE_MEMBER_SCORE;

/// The temple that the temple view shows; set by its opener, removed when the view ends.
inline constexpr std::string_view kTempleKey = "GvgBattleMain_shendianID";
/// The temple whose rewards by place are shown.
inline constexpr std::string_view kRewardTempleKey = "GvgBattleMain_guild_battle_reward_config_id";

/// A temple's headline reward, the first of its first place's rewards: frame, icon, overlay and name.
void ShowTempleHeadline(const UIUpdater& panel, const guild_battle_reward_config& temple, int frame, int icon,
                        int overlay, int name);

void RegisterGuildBattleMain(UIHandler& handlers);
void RegisterGuildBattleShopAndLog(UIHandler& handlers);
void RegisterGuildBattleTemple(UIHandler& handlers);
void RegisterGuildBattleRank(UIHandler& handlers);
void RegisterGuildBattleAwards(UIHandler& handlers);

/// Every panel of the guild battle.
inline void RegisterGuildBattle(UIHandler& handlers) {
  RegisterGuildBattleMain(handlers);
  RegisterGuildBattleShopAndLog(handlers);
  RegisterGuildBattleTemple(handlers);
  RegisterGuildBattleRank(handlers);
  RegisterGuildBattleAwards(handlers);
}

}  // namespace tavu
