#pragma once

#include "engine/core/enum_names.h"

namespace tavu {

TAVU_ENUM(GameModeType, None, Singleplay, PVPArena, DevilSpace, SkyTower, PVPRob, ChallengeBoss, GuildRaid,
          MazeAdventure, EliteFight, WorldBoss, TimeRushDungeon, LadderArena, AdventurerQuest, GuildWar, Test);

}  // namespace tavu
