#pragma once

#include <array>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace tavu {

class Character;

/// The sides of a maze room. Center is a room object, None is neither.
TAVU_ENUM(MazeRoomDir, None = -1, South, North, West, East, Center);

/// `maze_room_info::type`, and the key of `maze_room_config`.
enum ENUM_MAZE_ROOM_TYPE {
  ENUM_MAZE_ROOM_TYPE_ROOM_NONE = 0,
  ENUM_MAZE_ROOM_TYPE_ROOM_CAMP = 1,
  ENUM_MAZE_ROOM_TYPE_ROOM_ROB = 2,
  ENUM_MAZE_ROOM_TYPE_ROOM_SHOP = 3,
  ENUM_MAZE_ROOM_TYPE_ROOM_GAMBLE_1 = 5,
  ENUM_MAZE_ROOM_TYPE_ROOM_GAMBLE_2,
  ENUM_MAZE_ROOM_TYPE_ROOM_GAMBLE_3,
  ENUM_MAZE_ROOM_TYPE_ROOM_GOBLIN,
  ENUM_MAZE_ROOM_TYPE_ROOM_CHEST_1 = 11,
  ENUM_MAZE_ROOM_TYPE_ROOM_CHEST_10 = 20,
  ENUM_MAZE_ROOM_TYPE_ROOM_MONSTER_EASY,
  ENUM_MAZE_ROOM_TYPE_ROOM_MONSTER_NORMAL,
  ENUM_MAZE_ROOM_TYPE_ROOM_MONSTER_HARD,
  ENUM_MAZE_ROOM_TYPE_ROOM_MONSTER_BOSS,
};

/// `maze_object_config::type`, which is also the interaction type of the placed object.
enum ENUM_MAZE_OBJECT_TYPE {
  ENUM_MAZE_OBJECT_TYPE_ROOM_NONE = 0,
  ENUM_MAZE_OBJECT_TYPE_ROOM_ROB = 2,
  ENUM_MAZE_OBJECT_TYPE_ROOM_SHOP = 3,
  ENUM_MAZE_OBJECT_TYPE_ROOM_GAMBLE_1 = 5,
  ENUM_MAZE_OBJECT_TYPE_ROOM_GAMBLE_2,
  ENUM_MAZE_OBJECT_TYPE_ROOM_GAMBLE_3,
  ENUM_MAZE_OBJECT_TYPE_ROOM_GOBLIN,
  ENUM_MAZE_OBJECT_TYPE_ROOM_CHEST_1 = 11,
  ENUM_MAZE_OBJECT_TYPE_ROOM_CHEST_10 = 20,
  ENUM_MAZE_OBJECT_TYPE_ROOM_LOOT = 20,
  ENUM_MAZE_OBJECT_TYPE_ROOM_MONSTER = 51,
  ENUM_MAZE_OBJECT_TYPE_ROOM_CAMP_BUFF = 53,
  ENUM_MAZE_OBJECT_TYPE_ROOM_CAMP_HELP,
  ENUM_MAZE_OBJECT_TYPE_ROOM_CAMP_SHOP,
  ENUM_MAZE_OBJECT_TYPE_ROOM_BOSS_CLEAR,
  ENUM_MAZE_OBJECT_TYPE_ROOM_BOSS_DOOR,
};

/// One fighter of a room fight. The room game places it.
struct CharacterSlot {
  int SlotId = 0;
  Vec3 Position{0, 0, 0};
  Ref<Character> Chara;
  /// As a raid's reports name the unit: its pet kind, or 0 for a character. Kept here, since a fallen pet may go back
  /// to its pool before the report.
  int UnitId = 0;
};

/// Team 0 is the player's side, team 1 the other.
using MazeTeams = std::array<std::vector<CharacterSlot>, 2>;

}  // namespace tavu
