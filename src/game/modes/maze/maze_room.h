#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/ref.h"

namespace tavu {

class Character;
class MazeGame;
class SceneObject;
struct maze_object_config;
struct maze_room_config;
struct maze_room_info;

/// The room being shown: it dresses the scene's room for its record and places the record's objects. The camp, plunder
/// and goblin rooms behave as any other; a boss room shows its own extras in place of the style's props.
class MazeRoom : public Tracked {
 public:
  /// Takes the room type's `maze_room_config` row, or an empty one.
  static Ref<MazeRoom> CreateRoom(const Ref<maze_room_info>& info);

  void InitRoom();
  /// Type 0 is the fight of the room's own kind.
  void InitRoomGame(int type);
  /// Ends the fight from outside: a give-up or a time-out.
  void EndGame();
  /// Takes its effects away; the objects stay until the fight's start or the next room removes them.
  void Release();

  /// Places a character that the mode built for the row.
  void InitMazeObject(Character& chara, const maze_object_config& row, Handle<SceneObject> point);
  bool IsBossRoom() const;

  Ref<maze_room_info> MazeRoomInfo;
  Ref<maze_room_config> mazeRoomConfig;
  std::vector<Ref<maze_object_config>> ObjecsConfigs;
  Ref<MazeGame> CurrentGame;
  bool Inited = false;
  /// The placed objects, and at the same positions their `maze_object_config` ids.
  std::vector<Ref<Character>> Objects;
  std::vector<int> ObjectIds;
  std::vector<int> EffectIds;

 private:
  void CreateRoomObjects();
  Ref<Character> CreateMazeObject(const maze_object_config& row, Handle<SceneObject> point);
  void AddMarker(const std::string& effect, Character& object, Handle<SceneObject> point);
};

}  // namespace tavu
