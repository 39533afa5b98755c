#pragma once

#include "engine/core/enum_names.h"
#include "engine/scene/component.h"

namespace tavu {

TAVU_ENUM(GameModeType, None, Singleplay, PVPArena, DevilSpace, SkyTower, PVPRob, ChallengeBoss, GuildRaid,
          MazeAdventure, EliteFight, WorldBoss, TimeRushDungeon, LadderArena, AdventurerQuest, GuildWar, Test);

/// The base of every game mode.
class GameModeBase : public Component {
 public:
  virtual bool IsPVP() const { return false; }
  /// The player is walking about a maze room, without pets.
  virtual bool IsExploreRoom() const { return false; }
};

}  // namespace tavu
