/*
 * Names the modes, the kinds of stage and the results of a fight, each with a first value for none
 * or not yet known.
 */
#pragma once

#include "data/wire/stage_kind.h"
#include "engine/core/enum_names.h"

namespace tavu {

TAVU_ENUM(GameModeType, None, Singleplay, PVPArena, DevilSpace, SkyTower, PVPRob, ChallengeBoss, GuildRaid,
          MazeAdventure, EliteFight, WorldBoss, TimeRushDungeon, LadderArena, AdventurerQuest, GuildWar, Test);

TAVU_ENUM(StageType, None, Template, SingleplayStage, ArenaStage, DevilSpace, SkyTower, GuildRaidStage, GuildWarStage,
          MazeStage, EliteStage, WorldBoss, MeltingStage, PrestigeStage, AdventurerQuest);

// Lose is 0, so Unset needs a value of its own below it.
enum class BattleResultType { Unset = -1, Lose, Win, Draw };

}  // namespace tavu
