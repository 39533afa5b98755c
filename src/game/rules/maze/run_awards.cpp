/*
 * Totals the items that a maze run has won or lost, out of the loot texts on the rooms and the
 * raid results. Each total gathers items with repeats first and merges them by id as the last
 * step. The raids' spoils are a total of their own and also part of the run's.
 */
#include "game/rules/maze/run_awards.h"

#include <algorithm>

#include "data/data_storage.h"
#include "engine/core/date_time.h"
#include "game/modes/maze/maze_types.h"
#include "game/player/items/item.h"
#include "game/rules/maze/plunder_items.h"
#include "game/rules/maze/plunder_rules.h"

namespace tavu::UIFeaturePlunder {
namespace {

void Append(std::vector<Ref<Item>>& items, const std::vector<Ref<Item>>& more) {
  items.insert(items.end(), more.begin(), more.end());
}

}  // namespace

std::vector<Ref<Item>> GetMazaAwardItems() {
  std::vector<Ref<Item>> items;
  for (const Ref<maze_room_info>& room : DataStorage::Instance().dict_maze_room_info) {
    if (std::ranges::find(can_looted_type_list, room->type) == can_looted_type_list.end()) continue;
    if (room->looted != 1 || room->robbed == 1) continue;
    Append(items, GetItemsByIdAndNumString(room->loot));
  }
  // These spoils are merged already, but an id may occur in both rooms and raids, so the joint
  // list is merged again.
  Append(items, GetPlunderAwardItems());
  return CombineItemLst(items);
}

std::vector<Ref<Item>> GetPlunderAwardItems() {
  const DataStorage& store = DataStorage::Instance();
  const Ref<character_maze_info>& maze = store.my_character_maze_info;
  const Ref<character_info>& me = store.my_character_info;
  std::vector<Ref<Item>> items;
  if (!maze || !me || maze->maze_start_time.empty()) return items;
  const DateTime started = DateTime::Parse(maze->maze_start_time);
  for (const Ref<rob_result_info>& raid : store.my_rob_result_info_arr) {
    if (raid->character_id != me->id || raid->battle_end_time.empty() || raid->character_read != 0) continue;
    if (DateTime::Parse(raid->battle_end_time) <= started) continue;
    const std::string* stars[] = {&raid->loot_star_1, &raid->loot_star_2, &raid->loot_star_3};
    // The stars bound the walk over the three texts, so a count outside 1 to 3 is passed over.
    // Loot adds up by star: two stars win `loot_star_1` and `loot_star_2`, not the second alone.
    if (raid->star < 1 || raid->star > 3) continue;
    for (int star = 0; star < raid->star; ++star) Append(items, GetItemsByIdAndNumString(*stars[star]));
  }
  return CombineItemLst(items);
}

std::vector<Ref<Item>> GetPlunderedAwardItems() {
  std::vector<Ref<Item>> items;
  for (const Ref<maze_room_info>& room : DataStorage::Instance().dict_maze_room_info) {
    if (room->type == ENUM_MAZE_ROOM_TYPE_ROOM_CAMP && room->robbed == 1)
      Append(items, GetItemsByIdAndNumString(room->loot));
  }
  return CombineItemLst(items);
}

}  // namespace tavu::UIFeaturePlunder
