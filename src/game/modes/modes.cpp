/*
 * Makes the modes known to the game and ties the fight's managers to the life of the player
 * manager. RegisterModes registers the classes, then gives GameRoot the class name that goes with
 * a mode type. The hooks added by FollowPlayerManager switch the battle manager's events on and
 * off and take a fight down in steps when a player manager is released.
 */
#include "game/modes/modes.h"

#include "engine/core/reflect.h"
#include "game/modes/battle_manager.h"
#include "game/modes/flow_states.h"
#include "game/modes/game_mode_adventurer_quest.h"
#include "game/modes/game_mode_arena.h"
#include "game/modes/game_mode_elite_fight.h"
#include "game/modes/game_mode_guild_raid.h"
#include "game/modes/game_mode_singleplay.h"
#include "game/modes/game_mode_sky_tower.h"
#include "game/modes/game_mode_time_rush.h"
#include "game/modes/game_mode_world_boss.h"
#include "game/modes/game_root.h"
#include "game/modes/maze/game_mode_maze.h"
#include "game/modes/stages/path_grid.h"
#include "game/modes/stages/spawners.h"
#include "game/modes/stages/stage_database.h"
#include "game/modes/stages/stage_manager.h"
#include "game/modes/story/cut_scene_manager.h"
#include "game/player/player_manager.h"

namespace tavu {
namespace {

void FollowPlayerManager() {
  PlayerHooks& hooks = PlayerManager::Hooks();
  hooks.onServerEvents.Add([](PlayerManager&, bool isCurrent) {
    isCurrent ? BattleManager::Instance().RegisterServerEvents() : BattleManager::Instance().UnRegisterServerEvents();
  });
  hooks.onUIEvents.Add([](PlayerManager&, bool isCurrent) {
    isCurrent ? BattleManager::Instance().RegisterUIEvents() : BattleManager::Instance().UnRegisterUIEvents();
  });
  hooks.onInit.Add([](PlayerManager& manager) { manager.CutSceneMgr().Init(); });
  // The steps keep their order: the logic is stopped before the stage manager lets go, and the
  // release of GameRoot itself is left to afterRelease.
  hooks.onRelease.Add([](PlayerManager& manager) {
    // The mode would take the removal of the monsters for a win.
    if (GameRoot::Existing()) GameRoot::Existing()->StopLogic();
    manager.CutSceneMgr().Release();
    manager.StageMgr().Release();
  });
  hooks.afterRelease.Add([](PlayerManager&) {
    // A player manager may go while there is no root, so this asks for the existing one first.
    if (GameRoot::Existing()) GameRoot::Existing()->Release();
  });
}

}  // namespace

void RegisterModes() {
  RegisterTypes<GameRoot, GameModeSingleplay, GameModeDevilSpace, MonsterSpawner, PlayerSpawner, PathGrid>();
  RegisterTypes<GameModeSkyTower, GameModeWorldBoss, GameModeEliteFight, GameModeAdventurerQuest>();
  RegisterTypes<GameModeGuildRaid, TimeRushDungeon>();
  RegisterArenaModes();
  RegisterFlowStates();
  FollowPlayerManager();
  RegisterStageDatabases();
  // The class is given as text, which the compiler can't check against the registered types, so
  // renaming a mode class means changing its string here too.
  GameRoot::RegisterMode(GameModeType::Singleplay, "GameModeSingleplay");
  GameRoot::RegisterMode(GameModeType::DevilSpace, "GameModeDevilSpace");
  GameRoot::RegisterMode(GameModeType::SkyTower, "GameModeSkyTower");
  GameRoot::RegisterMode(GameModeType::WorldBoss, "GameModeWorldBoss");
  GameRoot::RegisterMode(GameModeType::EliteFight, "GameModeEliteFight");
  GameRoot::RegisterMode(GameModeType::AdventurerQuest, "GameModeAdventurerQuest");
  RegisterMaze();
  GameRoot::RegisterMode(GameModeType::GuildRaid, "GameModeGuildRaid");
  GameRoot::RegisterMode(GameModeType::TimeRushDungeon, "TimeRushDungeon");
  GameRoot::RegisterMode(GameModeType::PVPArena, "GameModePVPArena");
  GameRoot::RegisterMode(GameModeType::LadderArena, "GameModeLadderArena");
  GameRoot::RegisterMode(GameModeType::GuildWar, "GameModeGuildWar");
}

}  // namespace tavu
