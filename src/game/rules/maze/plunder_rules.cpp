/*
 * Answers questions about the maze from the config tables in PrototypeStorage and the player's
 * records in DataStorage: which floor the player is on, what a room looks like on the small map,
 * what loot a text names, how many moves are left and which units have fought today. Nothing here
 * changes those stores, so each call reflects their present content. Many lookups start from
 * my_character_maze_info, which may be missing; they then return an empty result or a default such
 * as floor 1. Anything that depends on time uses TimeManager's clock.
 */
#include "game/rules/maze/plunder_rules.h"

#include <fmt/format.h>

#include <algorithm>

#include "data/conditions/data_parser_helper.h"
#include "data/data_storage.h"
#include "data/maze_move_rules.h"
#include "data/prototype_storage.h"
#include "engine/core/date_time.h"
#include "engine/core/text.h"
#include "game/modes/maze/maze_types.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/rules/science/science_rules.h"
#include "shell/time_manager.h"

namespace tavu::UIFeaturePlunder {

// Items come out in the order of the pairs. A pair with an amount of zero or less is skipped
// before CreateItem is called, and an id that yields no item is skipped too, so the size of the
// result can be smaller than the number of pairs.
std::vector<Ref<Item>> GetItemsByIdAndNumString(std::string_view loot) {
  std::vector<Ref<Item>> items;
  for (const auto& [id, num] : DataParserHelper::getIdAndNumsFromString(loot)) {
    if (const Ref<Item> item = num > 0 ? ItemManager::CreateItem(id, num) : nullptr) items.push_back(item);
  }
  return items;
}

// `current_maze` is the key of the floor's row. It is not the floor number, which is the row's
// `level` and is searched for by GetMazeMapConfigByFloor.
Ref<maze_map_config> GetMazeMapConfig() {
  const Ref<character_maze_info>& maze = DataStorage::Instance().my_character_maze_info;
  return maze ? PrototypeStorage::Instance().dict_maze_map_config.Get(maze->current_maze) : nullptr;
}

Ref<maze_map_config> GetMazeMapConfig(int mazeid) {
  return PrototypeStorage::Instance().dict_maze_map_config.Get(mazeid);
}

Ref<maze_map_config> GetMazeMapConfigByFloor(int level) {
  return PrototypeStorage::Instance().dict_maze_map_config.Find(
      [level](const maze_map_config& row) { return row.level == level; });
}

std::vector<Ref<maze_map_config>> GetMazes() {
  std::vector<Ref<maze_map_config>> floors;
  for (const Ref<maze_map_config>& row : PrototypeStorage::Instance().dict_maze_map_config) floors.push_back(row);
  return floors;
}

std::vector<Ref<maze_map_config>> GetMazesByChapter(int chapter) {
  std::vector<Ref<maze_map_config>> floors = GetMazes();
  // GetMazes returns a vector of its own, so erasing from it leaves the table untouched.
  std::erase_if(floors, [chapter](const Ref<maze_map_config>& row) { return row->chapter != chapter; });
  return floors;
}

int GetMaxChapter() {
  int most = 1;
  for (const Ref<maze_map_config>& row : PrototypeStorage::Instance().dict_maze_map_config)
    most = std::max(most, row->chapter);
  return most;
}

int GetCurrentChapter() {
  const Ref<maze_map_config> floor = GetMazeMapConfig();
  return floor ? floor->chapter : 1;
}

Ref<maze_monster_config> GetMazeMonsterConfig(int id) {
  return PrototypeStorage::Instance().dict_maze_monster_config.Get(id);
}

Ref<maze_object_config> GetMazeObjectConfigByMazeObjectType(int type) {
  return PrototypeStorage::Instance().dict_maze_object_config.Find(
      [type](const maze_object_config& row) { return row.type == type; });
}

Ref<rob_result_info> GetRobResultInfoByRobTargetInfoId(int id) {
  return DataStorage::Instance().my_rob_result_info_arr.Find(&rob_result_info::rob_id, id);
}

int GetCurrentFloor() {
  const Ref<maze_map_config> floor = GetMazeMapConfig();
  return floor ? floor->level : 1;
}

Ref<rob_target_info> GetCurrentRoomRobTargetInfo() {
  const DataStorage& store = DataStorage::Instance();
  if (!store.my_character_maze_info) return nullptr;
  // `maze_room_id` is compared with the player's room index here, and with the index argument in
  // GetRobTargetInfoByMazeRoomIndex.
  return store.my_rob_target_info_arr.Find(&rob_target_info::maze_room_id, store.my_character_maze_info->current_index);
}

Ref<rob_target_info> GetRobTargetInfoByMazeRoomIndex(int index) {
  return DataStorage::Instance().my_rob_target_info_arr.Find(&rob_target_info::maze_room_id, index);
}

MazePlunderRoomInfo GetPlunderRoomInfo() {
  MazePlunderRoomInfo counts;
  for (const Ref<maze_room_info>& room : DataStorage::Instance().dict_maze_room_info) {
    if (room->type != ENUM_MAZE_ROOM_TYPE_ROOM_ROB) continue;
    ++counts.PlunderDoor;
    // The two counts are independent: a fought room adds to Plundered whether or not it is shown.
    counts.Show += room->show == 1;
    counts.Plundered += room->battle == 1;
  }
  return counts;
}

// The row key joins floor and room type: floor 3 and type 7 give 307. Types must stay below 100,
// or the key would run into the next floor's rows, as type 100 on floor 3 would give 400.
std::string GetRoomShowIconByMazeIdAndRoomType(int maze, int type) {
  constexpr int kRowsPerFloor = 100;
  const Ref<maze_room_refresh_config> row =
      PrototypeStorage::Instance().dict_maze_room_refresh_config.Get(maze * kRowsPerFloor + type);
  return row ? row->room_show_icon : std::string();
}

bool BossCleared() {
  const Ref<character_maze_info>& maze = DataStorage::Instance().my_character_maze_info;
  return maze && maze->boss_clear != 0;
}

// Ordinary monster rooms are judged by their own `battle` flag, the boss room by the floor
// record's `boss_clear`.
bool RoomShowsMonster(const maze_room_info& room) {
  if (room.open != 1) return false;
  // The range test relies on the monster room types having consecutive values from easy to hard; a
  // type placed between them would count as a monster room.
  if (room.type >= ENUM_MAZE_ROOM_TYPE_ROOM_MONSTER_EASY && room.type <= ENUM_MAZE_ROOM_TYPE_ROOM_MONSTER_HARD)
    return room.battle == 0;
  return room.type == ENUM_MAZE_ROOM_TYPE_ROOM_MONSTER_BOSS && !BossCleared();
}

// Follows the room's monster row to its first boss id, from there to the boss row, and through its
// `monster_id` to the monster row that holds the icon.
std::string GetRoomMonsterIcon(const maze_room_info& room) {
  const std::vector<int> bosses = GetMonsterLst(room.monster);
  if (bosses.empty()) return {};
  const PrototypeStorage& tables = PrototypeStorage::Instance();
  const Ref<boss_config> boss = tables.dict_boss_config.Get(bosses.front());
  const Ref<monster_config> monster = boss ? tables.dict_monster_config.Get(boss->monster_id) : nullptr;
  return monster ? monster->icon_small : std::string();
}

std::string GetRoomIcon(int type) {
  const Ref<character_maze_info>& maze = DataStorage::Instance().my_character_maze_info;
  // A missing floor row and a floor row with a blank icon are treated alike: both fall through to
  // the icon of the room kind.
  std::string icon = GetRoomShowIconByMazeIdAndRoomType(maze ? maze->current_maze : 0, type);
  if (!icon.empty()) return icon;
  const Ref<maze_room_config> kind = PrototypeStorage::Instance().dict_maze_room_config.Get(type);
  return kind ? kind->icon : std::string();
}

// The first test that matches decides, so the order matters. Hidden rooms come first so that
// nothing about them shows, and the general looted test and the kind's icon come last, for rooms
// that no special case has taken.
SmallMapLook GetSmallMapRoomLook(const maze_room_info& room) {
  if (room.show != 1) return {};
  if (room.robbed == 1 && room.open == 0) return {"UI_Icon_Plunder_Loser", ""};
  if (RoomShowsMonster(room)) return {GetRoomMonsterIcon(room), ""};
  // Has to follow the monster test, which takes an open boss room while the guardian still stands.
  if (room.type == ENUM_MAZE_ROOM_TYPE_ROOM_MONSTER_BOSS && room.open == 1) {
    return BossCleared() ? SmallMapLook{"UI_Icon_Door_down", ""} : SmallMapLook{};
  }
  if (room.type == ENUM_MAZE_ROOM_TYPE_ROOM_CHEST_10) {
    if (room.looted == 1) return {};
    const std::vector<Ref<Item>> loot = GetItemsByIdAndNumString(room.loot);
    // The chest is shown by the first item of its loot, with that item's overlay.
    return loot.empty() ? SmallMapLook{} : SmallMapLook{loot.front()->IconName, loot.front()->IconOverlayName};
  }
  if (room.type == ENUM_MAZE_ROOM_TYPE_ROOM_ROB && room.battle == 0) {
    const Ref<rob_target_info> target = GetRobTargetInfoByMazeRoomIndex(room.index);
    // Without a target, or with a target id of 0, there is no avatar to show, so the door keeps
    // its general icon.
    if (!target || target->target_id == 0) return {GetRoomIcon(room.type), ""};
    const std::optional<DateTime> over = DateTime::TryParse(target->over_time);
    // The avatar shows only while the end time lies ahead. A time that has passed or can't be
    // parsed leaves the room blank.
    return over && *over > TimeManager::Now() ? SmallMapLook{target->target_avatar, ""} : SmallMapLook{};
  }
  if (room.looted == 1) return {};
  return {GetRoomIcon(room.type), ""};
}

// Parentheses are dropped and the rest is split at commas, so "(12,12,30)" gives 12, 12, 30.
// Repeats are kept because GetMonsterGroup counts them.
std::vector<int> GetMonsterLst(int mazeMonster) {
  std::vector<int> bosses;
  const Ref<maze_monster_config> row = PrototypeStorage::Instance().dict_maze_monster_config.Get(mazeMonster);
  if (!row) return bosses;
  std::string group = row->monster_group;
  std::erase_if(group, [](char c) { return c == '(' || c == ')'; });
  for (const std::string& id : Split(group, ',')) {
    // Text that isn't a number parses to 0 and is dropped, like a literal 0.
    if (const int boss = ParseInt(id, 0)) bosses.push_back(boss);
  }
  return bosses;
}

// For the ids 12, 12, 30 the result is 12 twice and 30 once. `same` is looked up afresh for each
// id, since push_back may invalidate iterators.
std::vector<MazeMonsterGroup> GetMonsterGroup(int mazeMonster) {
  std::vector<MazeMonsterGroup> groups;
  for (const int id : GetMonsterLst(mazeMonster)) {
    const auto same = std::ranges::find(groups, id, &MazeMonsterGroup::monsterid);
    if (same == groups.end()) {
      groups.push_back({id, 1});
    } else {
      ++same->Count;
    }
  }
  return groups;
}

Ref<maze_shop_config> GetMazeShowItemGood() {
  const PrototypeStorage& tables = PrototypeStorage::Instance();
  const int item = tables.s_maze_setting ? tables.s_maze_setting->maze_show_item : 0;
  for (const Ref<maze_shop_config>& good : tables.dict_maze_shop_config) {
    // Only the id has to match; the amount in the good's award doesn't matter.
    for (const auto& [id, num] : DataParserHelper::getIdAndNumsFromString(good->award)) {
      if (id == item) return good;
    }
  }
  return nullptr;
}

// Numbers are not padded: 125 gives 2'5", and 59 gives 00'59" in red.
std::string GetPlunderCoolDownTimeStr(int seconds) {
  constexpr int kMinute = 60;
  if (seconds < kMinute) return fmt::format("<color=#FF0000FF>00'{}\"</color>", seconds);
  return fmt::format("{}'{}\"", seconds / kMinute, seconds % kMinute);
}

// Works on the saved squads in the player's settings, not on the squads being edited in MyRound.
// With four pets, three of them and the character placed, 4 is below DefensiveMaxUnit and one pet
// is free, so the result is true. Once the fourth pet is placed there is still room but nobody
// left to fill it, and the result is false.
bool CheckHaveEmptyDefensiveUnit() {
  constexpr int kFewestPets = 2;
  constexpr int kVacant = -1;
  const DataStorage& store = DataStorage::Instance();
  // A `friend_id` of 0 marks the player's own pets.
  const auto pets = std::ssize(store.my_pet_info_arr.FindAll(&pet_info::friend_id, 0));
  if (pets < kFewestPets) return false;

  int placedPets = 0;
  int placedCharacters = 0;
  if (const Ref<character_setting_info> setting = store.my_character_setting_info) {
    for (const std::string& squad : {setting->maze_unit_1, setting->maze_unit_2, setting->maze_unit_3}) {
      for (const std::string& unit : Split(squad, ',')) {
        // The fallback must not be 0, because 0 is the character and an unreadable slot would
        // count as the character placed.
        const int id = ParseInt(unit, kVacant);
        placedPets += id > kCharacter;
        placedCharacters += id == kCharacter;
      }
    }
  }
  return placedPets + placedCharacters < DefensiveMaxUnit && (placedPets < pets || placedCharacters == 0);
}

namespace {
// Empty until the tech is learnt; the MazeMoveRules functions are handed that as a null level.
Ref<tech_level_config> LearntLevel(int tech) {
  const Ref<tech_info> learnt = UIFeaturePersonalScience::GetTechInfoById(tech);
  return learnt ? UIFeaturePersonalScience::GetTechLevelConfigById(tech, learnt->level) : nullptr;
}

int PeriodSeconds() {
  // The temporary Ref lasts until the call returns, so the raw pointer taken from it holds for the
  // whole call.
  return MazeMoveRules::PeriodSeconds(PrototypeStorage::Instance(), LearntLevel(MazeMoveRules::kMoveRecoverTech).Get());
}

MazeMoves Shown(const MazeMoveRules::Count& count, int max) {
  return {.shown = count.moves,
          .max = max,
          .secondsToNext = count.secondsToNext,
          .canSweep = count.moves >= max || count.moves > 0};
}
}  // namespace

int MazeMoveMax() {
  const Ref<character_info>& me = DataStorage::Instance().my_character_info;
  return MazeMoveRules::MostRegained(PrototypeStorage::Instance(), LearntLevel(MazeMoveRules::kMoveMaxTech).Get(),
                                     me ? me->is_vip : -1);
}

// The count is worked out on each call from the last synced moves, the time since that sync and
// the regain period. The stored record is not updated, so repeated calls don't add moves twice.
std::optional<MazeMoves> GetMazeMoves() {
  const Ref<character_maze_info>& maze = DataStorage::Instance().my_character_maze_info;
  if (!maze) return std::nullopt;
  const long long since = MazeMoveRules::SecondsSince(maze->maze_move_sync_time, TimeManager::Now());
  const int max = MazeMoveMax();
  return Shown(MazeMoveRules::Regained(maze->maze_move, max, since, maze->maze_move_left_time, PeriodSeconds()), max);
}

bool CheckUnitHaveBattled(std::string_view time) {
  if (time.empty()) return false;
  constexpr double kDayStartsAt = 5;
  // Moving both times back five hours turns the 05:00 day change into midnight, so comparing dates
  // is enough. A fight at 04:30 on the 2nd becomes 23:30 on the 1st, while 05:10 on the 2nd
  // becomes 00:10 on the 2nd: different days, so the unit may fight again.
  return TimeManager::ParseTime(time).AddHours(-kDayStartsAt).Date() ==
         TimeManager::Now().AddHours(-kDayStartsAt).Date();
}

// A unit without a record counts as not having fought.
bool CheckUnitHaveBattledByunitId(int id) {
  const Ref<rob_unit_info> unit = DataStorage::Instance().my_rob_unit_info_arr.Find(&rob_unit_info::unit_id, id);
  return unit && CheckUnitHaveBattled(unit->battle_time);
}

}  // namespace tavu::UIFeaturePlunder
