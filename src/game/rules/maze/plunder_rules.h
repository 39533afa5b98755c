#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/ref.h"

namespace tavu {

class Item;
struct maze_map_config;
struct maze_room_info;
struct maze_monster_config;
struct maze_object_config;
struct rob_result_info;
struct maze_shop_config;
struct rob_target_info;

namespace UIFeaturePlunder {

inline constexpr int DefensiveMaxUnit = 7;

/// An item for each pair that names one and has an amount, with that as its stack.
std::vector<Ref<Item>> GetItemsByIdAndNumString(std::string_view loot);
/// That of the player's current floor; may be empty.
Ref<maze_map_config> GetMazeMapConfig();
/// The floor of that id; may be empty.
Ref<maze_map_config> GetMazeMapConfig(int mazeid);
/// The first floor of that number, in table order; may be empty.
Ref<maze_map_config> GetMazeMapConfigByFloor(int level);
/// Every floor, in table order.
std::vector<Ref<maze_map_config>> GetMazes();
/// The floors of that chapter, in table order.
std::vector<Ref<maze_map_config>> GetMazesByChapter(int chapter);
/// The highest chapter of any floor; at least 1.
int GetMaxChapter();
/// The chapter of the player's current floor; 1 when it has none.
int GetCurrentChapter();
/// The number of the player's current floor; 1 when it has none.
int GetCurrentFloor();
/// May be empty.
Ref<maze_monster_config> GetMazeMonsterConfig(int id);
/// The first object row of that kind, in table order; may be empty.
Ref<maze_object_config> GetMazeObjectConfigByMazeObjectType(int type);
/// The player's raid on that target; may be empty.
Ref<rob_result_info> GetRobResultInfoByRobTargetInfoId(int id);
/// The raid on the room that the player is in, found by the room; may be empty.
Ref<rob_target_info> GetCurrentRoomRobTargetInfo();
/// The raid on that room of the floor; may be empty.
Ref<rob_target_info> GetRobTargetInfoByMazeRoomIndex(int index);

/// The floor's plunder doors: all, those revealed and those fought.
struct MazePlunderRoomInfo {
  int PlunderDoor = 0;
  int Show = 0;
  int Plundered = 0;
};
MazePlunderRoomInfo GetPlunderRoomInfo();

/// The guardian of the player's floor has fallen.
bool BossCleared();
/// The room is open and its monsters, or the floor's guardian, still stand.
bool RoomShowsMonster(const maze_room_info& room);
/// The small icon of the first monster of the room's group; empty if a row is missing.
std::string GetRoomMonsterIcon(const maze_room_info& room);
/// The floor's own icon for the kind of room, else the kind's.
std::string GetRoomIcon(int type);
/// What the battle screen's small map shows of a room: an icon, and an overlay for it; both may be empty.
struct SmallMapLook {
  std::string icon;
  std::string overlay;
};
SmallMapLook GetSmallMapRoomLook(const maze_room_info& room);

/// The floor's own icon for a kind of room; empty when it has none.
std::string GetRoomShowIconByMazeIdAndRoomType(int maze, int type);
/// The boss ids of a maze monster row's group.
std::vector<int> GetMonsterLst(int mazeMonster);
/// A monster of a room's group and how often it stands there.
struct MazeMonsterGroup {
  int monsterid = 0;
  int Count = 0;
};
/// In the order in which each first appears.
std::vector<MazeMonsterGroup> GetMonsterGroup(int mazeMonster);
/// The first good of the maze shop that sells the reveal item; may be empty.
Ref<maze_shop_config> GetMazeShowItemGood();
/// A raid's countdown in whole seconds, in red in its last minute.
std::string GetPlunderCoolDownTimeStr(int seconds);

/// The maze's defence has room for the character or a pet that isn't in it.
bool CheckHaveEmptyDefensiveUnit();
/// The unit's last raid fight (a date-time, or empty for none) fell on the current game day, which begins at 05:00.
bool CheckUnitHaveBattled(std::string_view time);
/// The same for the player's unit of that id: 0 the character, else a pet.
bool CheckUnitHaveBattledByunitId(int id);

/// The most moves that come back: the base, the research's extra and the VIP level's.
int MazeMoveMax();

/// The moves as the maze menu shows them.
struct MazeMoves {
  /// Held and come back, but no more than the most that come back unless more are held.
  int shown = 0;
  int max = 0;
  /// Until the next one comes back; -1 once the moves are full.
  int secondsToNext = -1;
  /// A sweep has a move to spend.
  bool canSweep = false;
};
/// Those of the player's floor record, on the game clock; empty without a record.
std::optional<MazeMoves> GetMazeMoves();

}  // namespace UIFeaturePlunder

/// The raid squads' unit that stands for the character rather than a pet.
inline constexpr int kCharacter = 0;

/// The `pvp_mode` of a maze in which the player hunts others.
inline constexpr int kPreyMode = 1;

}  // namespace tavu
