#pragma once

#include "engine/core/enum_names.h"

namespace tavu {

TAVU_ENUM(GameModeType, None, Singleplay, PVPArena, DevilSpace, SkyTower, PVPRob, ChallengeBoss, GuildRaid,
          MazeAdventure, EliteFight, WorldBoss, TimeRushDungeon, LadderArena, AdventurerQuest, GuildWar, Test);

TAVU_ENUM(StageType, None, Template, SingleplayStage, ArenaStage, DevilSpace, SkyTower, GuildRaidStage, GuildWarStage,
          MazeStage, EliteStage, WorldBoss, MeltingStage, PrestigeStage, AdventurerQuest);

/// The values of `stage_config::type_enum`, which are numbered apart from `StageType`.
enum class StageKind {
  None,
  Singleplay,
  SkyTower,
  DevilSpace,
  Arena,
  GuildRaid = 6,
  Maze,
  Elite,
  WorldBoss,
  Prestige,
  Melting,
  AdventurerQuest,
  GuildWar,
};

enum class BattleResultType { Unset = -1, Lose, Win, Draw };

}  // namespace tavu
