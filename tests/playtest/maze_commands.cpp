#include <stdexcept>
#include <string>

#include "data/conditions/data_parser_helper.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/physics/collider.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "game/character/player.h"
#include "game/modes/maze/game_mode_maze.h"
#include "game/modes/maze/maze_room.h"
#include "game/player/player_manager.h"
#include "tests/playtest/commands.h"
#include "tests/playtest/driver.h"
#include "ui/events.h"
#include "ui/framework/ui_notify_mgr.h"

namespace tavu::playtest {
namespace {

/// A touch on the world, at a pixel of the screen as a shot shows it (from the top left).
void Touch(Driver& driver, const Step& step) {
  driver.Tap({step.Number(0), static_cast<float>(screen::Height()) - step.Number(1)});
}

/// A touch on the world where the main camera shows an active object: at its collider's centre, so that the touch
/// finds it on a screen of any shape.
void TouchObject(Driver& driver, const Step& step) {
  const std::string& name = step.Word(0);
  const Handle<SceneObject> object = World::Find(name);
  if (!object) throw std::runtime_error("no active object is named " + name);
  const Handle<Camera> camera = Camera::Main();
  if (!camera) throw std::runtime_error("no main camera shows the world");
  const Handle<Collider> collider = object->GetComponent<Collider>();
  const Vec3 at =
      collider ? object->GetTransform().TransformPoint(collider->Center()) : object->GetTransform().Position();
  const Vec3 screen = camera->WorldToScreenPoint(at);
  if (screen.z <= 0) throw std::runtime_error(name + " is behind the camera");
  driver.Tap({screen.x, screen.y});
}

/// As the maze's monster panel does: the room's monsters against the hero.
void FightRoom(Driver& driver, const Step&) {
  GameModeMazeAdventure& maze = GameModeMazeAdventure::Instance();
  const Ref<maze_room_info> room = maze.RoomInfo();
  const auto monsters = room ? PrototypeStorage::Instance().dict_maze_monster_config.Get(room->monster) : nullptr;
  if (!maze.IsExploreRoom() || !monsters) throw std::runtime_error("the hero is in no room with monsters");
  maze.ResetTeams();
  int position = 0;
  for (const int id : DataParserHelper::getIntListFromString(monsters->monster_group)) {
    maze.SetTeamMonster(1, position++, id, monsters->monster_level);
  }
  maze.SetTeamCharacter(0, 0, PlayerManager::LocalPlayer()->UID);
  maze.FightMonster();
  // The battle panel puts the room's menu away and swaps the lobby's bars for the fight's skills and speed.
  UINotifyMgr::Broadcast(Events::ShowOrHideMazeMenuInBattleMain, false);
  UINotifyMgr::Broadcast(Events::ShowSkillMenuInBattleMain);
  driver.RunFrames();
}

}  // namespace

void AddMazeCommands(CommandTable& commands) {
  commands.Add("touch X Y", Touch);
  commands.Add("touch-object NAME", TouchObject);
  commands.Add("maze-fight", FightRoom);
}

}  // namespace tavu::playtest
