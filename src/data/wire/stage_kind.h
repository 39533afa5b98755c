#pragma once

namespace tavu {

/// The values of `stage_config::type_enum`, which are numbered apart from `StageType`. The server serves battles
/// by them.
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

}  // namespace tavu
