#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "data/conditions/data_parser_helper.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/physics/collider.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/character/character.h"
#include "game/character/player.h"
#include "game/modes/interact_controller.h"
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

/// A touch on the world where the main camera shows the object: at its collider's centre, so that the touch finds it
/// on a screen of any shape.
void TouchWhereShown(Driver& driver, const SceneObject& object, const std::string& what) {
  const Handle<Camera> camera = Camera::Main();
  if (!camera) throw std::runtime_error("no main camera shows the world");
  const Handle<Collider> collider = object.GetComponent<Collider>();
  const Vec3 at =
      collider ? object.GetTransform().TransformPoint(collider->Center()) : object.GetTransform().Position();
  const Vec3 screen = camera->WorldToScreenPoint(at);
  if (screen.z <= 0) throw std::runtime_error(what + " is behind the camera");
  driver.Tap({screen.x, screen.y});
}

void TouchObject(Driver& driver, const Step& step) {
  const std::string& name = step.Word(0);
  const Handle<SceneObject> object = World::Find(name);
  if (!object) throw std::runtime_error("no active object is named " + name);
  TouchWhereShown(driver, *object, name);
}

bool Touchable(Character& object) {
  return object.OwnerActor && object.OwnerActor->Object().ActiveInHierarchy() && !object.IsDead() &&
         object.InteractorCtrl().CanInteract;
}

/// A touch on the room's object of that `maze_object_config` id, or on its one touchable object: two men of the camp
/// share a model, and a raider's looks are another character's, so their objects' names can't tell them apart.
void TouchRoomObject(Driver& driver, const Step& step) {
  const Ref<MazeRoom>& room = GameModeMazeAdventure::Instance().CurrentRoom();
  if (!room) throw std::runtime_error("the hero is in no maze room");
  if (step.ArgumentCount() > 0) {
    const int id = step.Int(0);
    const auto at = std::ranges::find(room->ObjectIds, id);
    const Ref<Character> object =
        at == room->ObjectIds.end() ? nullptr : room->Objects.at(at - room->ObjectIds.begin());
    if (!object || !Touchable(*object)) throw std::runtime_error(fmt::format("the room shows no object {}", id));
    return TouchWhereShown(driver, object->OwnerActor->Object(), step.Word(0));
  }
  // The props are the room's placed objects, a raider put in late among them.
  std::vector<Ref<Character>> touchable;
  for (const Ref<Character>& object : ActorManager::Instance().Propses()) {
    if (object && Touchable(*object)) touchable.push_back(object);
  }
  if (touchable.size() != 1) {
    throw std::runtime_error(fmt::format("the room shows {} objects to touch; name one by its id", touchable.size()));
  }
  TouchWhereShown(driver, touchable.front()->OwnerActor->Object(), "the room's object");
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
  commands.Add("touch-room-object [ID]", TouchRoomObject);
  commands.Add("maze-fight", FightRoom);
}

}  // namespace tavu::playtest
