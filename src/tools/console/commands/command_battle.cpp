/*
 * Provides the console's commands for stages, fights, buffs and the maze. Register ties each text
 * to a function or to a switch in GameDebug, and the registry calls it with the words that
 * followed. Some commands change the running game directly, while others send a request and leave
 * the result to its answer. Panels get their input through the shared temporary data, which must
 * be set before the panel is loaded. Most functions return without effect when a word or an object
 * they need is absent.
 */
#include <fmt/format.h>

#include "data/data_storage.h"
#include "data/temp_data.h"
#include "engine/core/log.h"
#include "engine/gui/button.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/actors/character_movement.h"
#include "game/actors/navigation_agent.h"
#include "game/buffs/buff.h"
#include "game/buffs/buff_container.h"
#include "game/character/player.h"
#include "game/character/stats/character_stats.h"
#include "game/modes/battle_manager.h"
#include "game/modes/game_mode_base.h"
#include "game/modes/game_root.h"
#include "game/modes/maze/game_mode_maze.h"
#include "game/modes/maze/maze_game.h"
#include "game/modes/maze/maze_room.h"
#include "game/modes/mode_types.h"
#include "game/modes/stages/spawners.h"
#include "game/modes/stages/stage.h"
#include "game/modes/stages/stage_manager.h"
#include "game/player/items/inventory.h"
#include "game/player/items/item_manager.h"
#include "game/rules/maze/plunder_squads.h"
#include "game/rules/maze/room_rules.h"
#include "game/skills/damage.h"
#include "game/skills/skill_manager.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "shell/game_debug.h"
#include "shell/object_pool.h"
#include "tools/console/commands/game_command.h"
#include "ui/features/common/helpers/awards.h"
#include "ui/features/maze/plunder_units.h"
#include "ui/framework/ui_hub.h"

namespace tavu {
namespace {

/// A command that sets a switch to its word; `flips` also turns it over when there is no word.
ConsoleCommand Switch(std::string text, std::string help, bool& setting, bool flips = false, bool inverted = false) {
  // The setting is captured by reference, so it must outlive the registry; the ones passed below
  // are members of GameDebug.
  return {std::move(text), std::move(help), [&setting, flips, inverted](const ConsoleArguments& arguments) {
            if (arguments.empty()) {
              if (flips) setting = !setting;
              return;
            }
            // A word other than "on" and "off" changes nothing. An inverted switch serves a
            // setting that disables something: "damage random on" makes DisableRandomDamage false,
            // and "off" makes it true.
            if (const std::optional<bool> on = SwitchWord(arguments[0])) setting = *on != inverted;
          }};
}

constexpr int kTrainingTemplate = 99;
constexpr int kEquipLootItem = 115323;
constexpr int kRobRoom = 2, kCampRoom = 1;

/// The last target found for that room of the maze.
Ref<rob_target_info> TargetOfRoom(int room) {
  Ref<rob_target_info> target;
  for (const Ref<rob_target_info>& each : DataStorage::Instance().my_rob_target_info_arr) {
    if (each->maze_room_id == room) target = each;
  }
  return target;
}

// Both values are stored before the panel is loaded, so that it finds them when it opens. The
// target may be null if no search found one for the room.
void OpenTarget(const Ref<rob_target_info>& target) {
  TD::val.Set(PlunderKeys::kMode, 1);
  TD::obj.Set("TargetInfo_InPlunderChara", target);
  UIHub::LoadUI(UIPanelType::PlunderedChara);
}

/// Shows the target found for the room once the search is answered.
void AfterSearch(int room) {
  // The room is captured by value because the callback runs after this function has returned. The
  // target is looked up inside it, so the list is read as it stands when the answer arrives.
  ProtocolManager::SetHttpCallback([room] { OpenTarget(TargetOfRoom(room)); }, [] { LogInfo("RobSearch failed"); });
}

void SetStageLevel(const ConsoleArguments& arguments) {
  if (arguments.empty()) return;
  // A word that isn't a number throws here, before anything is created or sent.
  const int level = StrictInt(arguments[0]);
  LogInfo("set stage {}", level);
  // The stage is made only to turn the level into the id that the request needs; a level without a
  // stage ends the command.
  const Ref<Stage> stage = StageManager::CreateStage(StageType::SingleplayStage, level);
  if (!stage) return;
  Protocol_gm::GMJumpStage(stage->Id);
  // Only a campaign game is ended here. Any other mode goes on, though the jump has been
  // requested.
  if (const Handle<GameModeBase> mode = GameRoot::CurrentGameMode();
      mode && GameRoot::CurrentModeType() == GameModeType::Singleplay) {
    mode->GameEnd();
  }
}

/// The campaign's enemies still standing in a fight that has begun and not yet ended; empty when there is none, as
/// between waves, during a boss's entrance, after a defeat or in another mode.
CharacterList EnemiesInFight() {
  const Handle<GameModeBase> mode = GameRoot::CurrentGameMode();
  // The null test comes first, since the later ones call the mode. Each of the others excludes one
  // of the states in which there is nobody to beat.
  if (!mode || GameRoot::CurrentModeType() != GameModeType::Singleplay || !mode->GameStart() || !mode->AIActive ||
      mode->LevelCompleted() || mode->BattleResult() != BattleResultType::Unset) {
    return {};
  }
  CharacterList enemies;
  for (const Ref<Character>& monster : ActorManager::Instance().Monsters()) {
    // The actor manager's list can also hold fighters of another alignment and dead ones, and
    // neither count as enemies here.
    if (monster->ActorAlignment() == Alignment::Monster && !monster->IsDead()) enemies.push_back(monster);
  }
  return enemies;
}

/// Fells a fighter with a blow of its whole health, so that it dies as one beaten by hand does.
void Fell(Character& fighter) {
  if (fighter.IsDead()) return;
  // The blow is borrowed from the pool, so it must be recycled and not touched afterwards.
  const Ref<Damage> blow = ObjectPool<Damage>::Instance().GetObjectFromPool();
  blow->DamageType = SkillDamageType::Chaos;
  // The shield is added to the health, as it could otherwise absorb part of the blow: 300 health
  // behind a shield of 50 takes 350.
  blow->DamageValue = fighter.Stats().CreateOrGetVital(ActorStatType::Health)->CurrentValue() +
                      fighter.Stats().CreateOrGetVital(ActorStatType::Shield)->CurrentValue();
  fighter.ApplyDamage(blow);
  blow->Recycle();
}

/// Fells every enemy, so that the mode ends the fight as it ends one won by hand: it reports the win, counts the kills
/// and, when the boss falls, completes the level.
void BattleWin() {
  const CharacterList enemies = EnemiesInFight();
  if (enemies.empty()) return LogInfo("No fight to win");
  LogInfo("You Win!");
  // The enemies were gathered into a list of their own beforehand, so deaths that change the actor
  // manager's list don't disturb this loop.
  for (const Ref<Character>& enemy : enemies) Fell(*enemy);
}

void FightBoss() {
  LogInfo("FightBoss");
  // Raises the click of the scene's own button, so the boss fight starts by the same path as a
  // press. Without the button in the scene nothing happens.
  if (const Handle<SceneObject> button = World::Find("ButtonFightBoss")) {
    if (const Handle<gui::Button> press = button->GetComponent<gui::Button>()) press->on_click.Raise();
  }
}

// "on" stops the spawning, clears the monsters and sets up one dummy; "off" clears the monsters,
// the dummy among them, and lets the spawning go on. Any other word is ignored.
void TrainingMode(const ConsoleArguments& arguments) {
  if (arguments.empty()) return;
  const std::optional<bool> on = SwitchWord(arguments[0]);
  if (!on) return;
  ActorManager& actors = ActorManager::Instance();
  const auto monsters = actors.Monsters();
  if (!*on) {
    for (const Ref<Character>& monster : monsters) monster->Die(nullptr, true);
    GameDebug::IsSpawnEnenmy = true;
    return;
  }
  // Spawning is switched off before the monsters die, so that no new ones take their places.
  GameDebug::IsSpawnEnenmy = false;
  for (const Ref<Character>& monster : monsters) monster->Die(nullptr, false);
  const Ref<Player> player = actors.player();
  const Handle<Actor> dummy = actors.CreateMonsterByTemplateId(kTrainingTemplate);
  // Without a player there is no position to search from, so the dummy stays where it was created.
  if (!player || !dummy) return;
  // The dummy is moved to a random point of a spawner near the player, if one is found.
  if (const Handle<MonsterSpawner> spawner =
          MonsterSpawnerManager::Instance().GetRandomNearbySpawner(player->Position(), 1)) {
    dummy->Object().GetTransform().SetPosition(spawner->GetRandomPos());
  }
}

void SetAI(const ConsoleArguments& arguments) {
  if (arguments.empty()) return;
  const std::optional<bool> on = SwitchWord(arguments[0]);
  if (!on) return;
  ActorManager& actors = ActorManager::Instance();
  const Ref<Player> player = actors.player();
  if (*on) {
    actors.StartAllAI();
  } else {
    actors.StopAllAI();
  }
  if (!player) return;
  // Control by hand is the opposite of the AI: "ai on" takes it from the player and "ai off" gives
  // it back.
  if (const Handle<CharacterMovement> movement = player->Movement()) movement->enableControll = !*on;
  if (!*on) {
    // The agent is stopped as well, so that a path begun under the AI doesn't go on steering the
    // player.
    if (const Handle<AINaviationAgent> agent = player->AINaviAgent()) agent->Stop(nullptr, true);
  }
}

void AddBuff(const ConsoleArguments& arguments) {
  if (arguments.empty()) return;
  const int id = LenientInt(arguments[0]);
  const Ref<Buff> buff = SkillManager::CreateBuff(id);
  if (!buff) return;
  // A system buff is requested by its id alone, so any further words are left unused. Other buffs
  // are added to the player here.
  if (buff->buffType == BuffType::System) return Protocol_gm::GMSetBuff(id);
  // The parameters are numbered from 1, which is also their place among the words: "add buff 12
  // 0.5 3" sets parameter 1 to 0.5 and parameter 2 to 3. A word that isn't a number sets 0.
  for (size_t index = 1; index < arguments.size(); ++index) {
    buff->SetParam(static_cast<int>(index), LenientFloat(arguments[index]));
  }
  if (const Ref<Player> player = ActorManager::Instance().player()) player->Buffs().AddBuff(buff);
}

void RobStart(const ConsoleArguments&) {
  Protocol_gm::GMTimeForward(0, 1);
  // The rooms held here are dropped before the refresh is requested, so that none of the old floor
  // is left among the new ones.
  DataStorage::Instance().dict_maze_room_info.Clear();
  Protocol_character::MazeRefresh(0, 0);
  Protocol_character::RobSearch(0);
  AfterSearch(0);
}

void RobRefresh(const ConsoleArguments& arguments) {
  if (arguments.empty()) return;
  const int index = LenientInt(arguments[0]);
  // A target that is missing, 0 or not a number means an ordinary search of the room, while any
  // other number asks for that very target.
  const int target = arguments.size() > 1 ? LenientInt(arguments[1]) : 0;
  if (target != 0) {
    Protocol_gm::GMSetRobTarget(target, index);
  } else {
    Protocol_character::RobSearch(index);
  }
  // Either request ends in the same way, with the panel opened for the room given first.
  AfterSearch(index);
}

void OpenChest(const ConsoleArguments&) {
  const DataStorage& mine = DataStorage::Instance();
  // Both the player's place in the maze and the room there must be known; without either the
  // command ends silently.
  if (!mine.my_character_maze_info) return;
  const int current = mine.my_character_maze_info->current_index;
  const Ref<maze_room_info> room = mine.dict_maze_room_info.Get(current);
  if (!room) return;
  // Every type from kFirstChestRoom upwards is a chest. One with a monster opens the monster's
  // panel, and the next branch, reached only without a monster, opens the chest's.
  if (room->type >= kFirstChestRoom && room->monster != 0) {
    TD::val.Set("RoomIndex_MazeMonsterRoom", current);
    UIHub::LoadUI(UIPanelType::MazeMonster);
    LogInfo("ENUM_MAZE_ROOM_TYPE_ROOM_CHEST Have Monster");
  } else if (room->type >= kFirstChestRoom) {
    TD::val.Set("RoomIndex_MazeChestRoom", current);
    UIHub::LoadUI(UIPanelType::MazeNeedKeyChest);
    LogInfo("ENUM_MAZE_ROOM_TYPE_ROOM_CHEST no Monster");
  } else if (room->type == kRobRoom) {
    // Uses the target already found for this room; no new search is sent.
    OpenTarget(TargetOfRoom(current));
    LogInfo("ENUM_MAZE_ROOM_TYPE_ROOM_ROB");
  } else if (room->type == kCampRoom) {
    TD::val.Set("RoomIndex_MazeBuffRoom", current);
    UIHub::LoadUI(UIPanelType::MazeBuff);
    LogInfo("ENUM_MAZE_ROOM_TYPE_ROOM_BUFF");
  } else {
    LogInfo("Empty");
  }
}

void ShowEquiploot() {
  const Ref<Inventory> bag = MakeRef<Inventory>();
  // If the item can't be created the bag stays empty, and the panel is opened all the same.
  if (const Ref<Item> item = ItemManager::CreateItem(kEquipLootItem)) bag->AddItem(item);
  TD::obj.Set(kEquipLootKey, bag);
  UIHub::LoadUI(UIPanelType::AwardEquipLoot);
}

/// The raid's round being fought, if one is.
Ref<MazeGameRob> RaidRoundFought() {
  if (GameRoot::CurrentModeType() != GameModeType::MazeAdventure || !BattleManager::Instance().IsFighting)
    return nullptr;
  // The room is asked for only after the mode has been checked, as it belongs to the maze mode
  // alone.
  const Ref<MazeRoom>& room = GameModeMazeAdventure::Instance().CurrentRoom();
  return room ? room->CurrentGame.As<MazeGameRob>() : nullptr;
}

/// Ends a raid's round, won with 1 and lost with 0. A round being fought ends as a fight does, the losing side
/// felled, so that the fight itself reports the round with what is left of both sides; without one the end is sent
/// for the last target outside the floor's dens.
void RobEndBattle(const ConsoleArguments& arguments) {
  if (arguments.size() != 1) return;
  const int won = LenientInt(arguments[0]);
  if (RaidRoundFought()) {
    // Winning fells team 1, and 0 or any other number fells team 0. The slots are copied, so the
    // loop doesn't depend on the team's own list while its fighters die.
    const std::vector<CharacterSlot> losers = GameModeMazeAdventure::Instance().Teams()[won == 1 ? 1 : 0];
    for (const CharacterSlot& slot : losers) {
      // A team's slot may be empty.
      if (slot.Chara) Fell(*slot.Chara);
    }
    return;
  }
  const Ref<rob_target_info> target = TargetOfRoom(0);
  // Without a target the id 0 is sent, and the count of plunders is looked up for 0 too.
  const int id = target ? target->id : 0;
  // The round sent is one more than the count so far: after two plunders it is 3. The last text
  // carries the result the other way round, so a win gives "(0,0)" and a loss "(0,1)".
  Protocol_character::RobEndBattle(id, UIFeaturePlunder::GetPlunderCountByTargetId(id) + 1, "(0,0)",
                                   fmt::format("(0,{})", 1 - won));
}

}  // namespace

// The order is free, since the longest text wins: "ai" and "ai attack" can stand either way round.
// Words are compared exactly, so "Open Chest" must be typed with its capitals.
void CommandBattle::Register(CommandRegistry& registry) {
  registry.Add({"set stage id", "Set Current Stage By Id", &SetStageId});
  registry.Add({"set stage level", "Set Current Stage By Level", &SetStageLevel});
  registry.Add({"win", "Battle win immediately.", &BattleWin});
  registry.Add({"fightboss", "fightboss", &FightBoss});
  registry.Add(Switch("spawn enemy", "Spawn enemy on/off.", GameDebug::IsSpawnEnenmy));
  registry.Add({"challenge boss", "Challenge boss", [](const ConsoleArguments& arguments) {
                  // The number is read only if there is a word, because reading the first of none
                  // would be undefined.
                  if (!arguments.empty())
                    StageManager::Instance().ChallengeBoss(GameModeType::Singleplay, StrictInt(arguments[0]));
                }});
  registry.Add({"training", "Set Training Mode", &TrainingMode});
  registry.Add(Switch("ai attack", "Set Auto Attack", GameDebug::IsAutoAttack));
  registry.Add({"ai", "Set ai on / off", &SetAI});
  // These three turn over when typed alone, so "show buff" is enough to change it; the switches
  // without the flag need "on" or "off".
  registry.Add(Switch("show buff", "on/off", GameDebug::ShowBuff, true));
  registry.Add(Switch("show cd", "on/off", GameDebug::ShowCD, true));
  registry.Add(Switch("chara info", "on/off", GameDebug::ShowCharaInfo, true));
  registry.Add(Switch("damage random", "on/off", GameDebug::DisableRandomDamage, false, true));
  registry.Add({"add buff", "", &AddBuff});
  registry.Add({"rob start", "", &RobStart});
  registry.Add({"Open Chest", "", &OpenChest});
  registry.Add({"rob refresh", "", &RobRefresh});
  registry.Add({"show equiploot", "", &ShowEquiploot});
  registry.Add({"rob end", "0/1", &RobEndBattle});
  registry.Add(Switch("normal attack", "on/off", GameDebug::DisableNormalAttack, false, true));
  registry.Add(Switch("power adjust", "on/off", GameDebug::DisablePowerAdjust, false, true));
  // Turns over each time, whatever words follow.
  registry.Add(
      {"show boss power", "", [](const ConsoleArguments&) { GameDebug::DebugBossPower = !GameDebug::DebugBossPower; }});
  registry.Add({"batch battle", "", &TestBatchBattle});
}

// The id goes into the request as typed, whereas SetStageLevel first has to find the stage for its
// level.
void CommandBattle::SetStageId(const ConsoleArguments& arguments) {
  if (arguments.empty()) return;
  const int id = StrictInt(arguments[0]);
  LogInfo("set stage {}", id);
  Protocol_gm::GMJumpStage(id);
}

}  // namespace tavu
