/*
 * Finds a shortest way between two cells of the floor with an A* search in four directions.
 * `initMap` builds the grid and runs the whole search. Each reached cell records the index of the
 * cell it came from, and that chain, followed back from the end, becomes the way that `GetWays`
 * turns round.
 */
#include "game/rules/maze/seek_path.h"

#include <algorithm>
#include <cstdlib>

#include "data/data_storage.h"
#include "data/temp_data.h"
#include "engine/core/log.h"

namespace tavu::UIFeatureSeekPath {
namespace {
constexpr int kStep = 10;
}

void AStar::initMap(int width, int height, int startx, int starty, int endx, int endy) {
  row = std::max(width, 0);
  col = std::max(height, 0);
  xStart = startx;
  yStart = starty;
  xEnd = endx;
  yEnd = endy;
  Init();
  StartGo();
}

int AStar::Manhattan(int x, int y) const { return kStep * (std::abs(xEnd - x) + std::abs(yEnd - y)); }

void AStar::Init() {
  const auto& rooms = DataStorage::Instance().dict_maze_room_info;
  grids.assign(static_cast<std::size_t>(row) * col, {});
  for (int x = 0; x < row; ++x) {
    for (int y = 0; y < col; ++y) {
      MapGrid& grid = grids[At(x, y)];
      grid.x = x;
      grid.y = y;
      // Room ids start at 1 and run along x first: on a floor 5 wide, cell (2, 1) is room 8. The
      // grid's own index runs along y first, so the two aren't interchangeable.
      const Ref<maze_room_info> room = rooms.Get(y * row + x + 1);
      grid.type = room && room->open == 1 ? GridType::Normal : GridType::Obstacle;
    }
  }
  inOpen.assign(grids.size(), false);
  inClose.assign(grids.size(), false);
  openList.clear();
  const auto inside = [&](int x, int y) { return x >= 0 && x < row && y >= 0 && y < col; };
  // With either cell outside the floor the open list stays empty, and `StartGo` goes straight to
  // its no-way ending.
  if (!inside(xStart, yStart) || !inside(xEnd, yEnd)) return;
  MapGrid& start = grids[At(xStart, yStart)];
  // Set after the room pass, so the start and end can be entered even if their rooms aren't open.
  start.type = GridType::Start;
  start.h = Manhattan(xStart, yStart);
  grids[At(xEnd, yEnd)].type = GridType::End;
  openList.push_back(At(xStart, yStart));
  inOpen[openList.front()] = true;
}

void AStar::StartGo() {
  constexpr int kSides[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
  while (!openList.empty()) {
    const int current = openList.front();
    const MapGrid& c = grids[current];
    if (c.type == GridType::End) {
      LogInfo("Find");
      ways.clear();
      ShowFatherNode(c);
      return;
    }
    for (const auto& [dx, dy] : kSides) {
      const int x = c.x + dx, y = c.y + dy;
      if (x < 0 || x >= row || y < 0 || y >= col) continue;
      const int next = At(x, y);
      MapGrid& n = grids[next];
      // Skipping closed cells also shields the start, whose g stays 0: it would otherwise look
      // unreached below, get a father and close the chain into a loop.
      if (n.type == GridType::Obstacle || inClose[next]) continue;
      if (n.g == 0 || c.g + kStep < n.g) {
        n.g = c.g + kStep;
        n.fatherNode = current;
      }
      n.h = Manhattan(n.x, n.y);
      n.f = n.g + n.h;
      if (!inOpen[next]) {
        openList.push_back(next);
        inOpen[next] = true;
      }
      // Stable, so that of equal cells the one found first is looked at first.
      std::ranges::stable_sort(openList, [&](int a, int b) { return grids[a].CompareTo(grids[b]) < 0; });
    }
    inClose[current] = true;
    inOpen[current] = false;
    openList.erase(std::ranges::find(openList, current));
  }
  LogInfo("Over !");
  // A path stored earlier mustn't outlast a failed search.
  TD::obj.Remove(kWaysKey);
}

void AStar::ShowFatherNode(const MapGrid& grid) {
  // Begins at the father, so the end cell itself is left out; `GetWays` adds it.
  for (int from = grid.fatherNode; from >= 0; from = grids[from].fatherNode) ways.push_back(grids[from]);
}

std::vector<MapGrid> AStar::GetWays() {
  // The chain was gathered from end to start. Both the reversal and the added end change `ways`
  // itself, so call this once a search.
  std::ranges::reverse(ways);
  MapGrid end;
  end.x = xEnd;
  end.y = yEnd;
  end.type = GridType::End;
  if (xEnd >= 0 && xEnd < row && yEnd >= 0 && yEnd < col) end = grids[At(xEnd, yEnd)];
  ways.push_back(end);
  return ways;
}

}  // namespace tavu::UIFeatureSeekPath
