#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <utility>
#include <vector>

#include "data/data_storage.h"
#include "data/temp_data.h"
#include "game/rules/maze/seek_path.h"
#include "tests/support/data/stores.h"

namespace tavu {
namespace {

using UIFeatureSeekPath::AStar;
using UIFeatureSeekPath::MapGrid;

/// The player's rooms of a floor, by index; `open` lists those opened.
void Rooms(int count, const std::vector<int>& open) {
  std::string rows;
  for (int index = 1; index <= count; ++index) {
    const bool opened = std::ranges::find(open, index) != open.end();
    rows += fmt::format(R"({}{{"character_id": 1, "index": {}, "open": {}}})", index == 1 ? "" : ",", index,
                        opened ? 1 : 0);
  }
  DataStorage::Instance().dict_maze_room_info.Clear();
  BindReply({{"maze_room_info", "[" + rows + "]"}});
}

std::vector<std::pair<int, int>> Path(int width, int height, std::pair<int, int> from, std::pair<int, int> to) {
  AStar search;
  search.initMap(width, height, from.first, from.second, to.first, to.second);
  std::vector<std::pair<int, int>> cells;
  for (const MapGrid& grid : search.GetWays()) cells.emplace_back(grid.x, grid.y);
  return cells;
}

using Cells = std::vector<std::pair<int, int>>;

TEST(SeekPath, WalksTheShortestWayThroughOpenedRoomsOnly) {
  // A floor 3 wide and 3 high; its middle column is closed but for the top row.
  Rooms(9, {1, 3, 4, 6, 7, 8, 9});
  EXPECT_EQ(Path(3, 3, {0, 0}, {0, 1}), (Cells{{0, 0}, {0, 1}}));
  EXPECT_EQ(Path(3, 3, {0, 0}, {2, 0}), (Cells{{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}}));
  // Diagonal rooms are no neighbours, and a closed end room is reached from an opened one beside it.
  EXPECT_EQ(Path(3, 3, {0, 0}, {1, 1}), (Cells{{0, 0}, {0, 1}, {1, 1}}));
  EXPECT_EQ(Path(3, 3, {1, 2}, {1, 2}), (Cells{{1, 2}}));
}

TEST(SeekPath, GivesTheEndAloneAndForgetsTheStoredWalkWhenNoWayLeadsThere) {
  // Room 8 is cell (0, 1) on a floor 7 wide; room 9, between it and room 10, is closed.
  Rooms(14, {8, 10});
  TD::obj.Set("StartMove_MazeMap", std::vector<MapGrid>{});
  EXPECT_EQ(Path(7, 2, {0, 1}, {2, 1}), (Cells{{2, 1}}));
  EXPECT_FALSE(TD::obj.Contains("StartMove_MazeMap"));
}

}  // namespace
}  // namespace tavu
