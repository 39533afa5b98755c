#pragma once

#include <vector>

namespace tavu::UIFeatureSeekPath {

enum class GridType { Normal = 0, Obstacle = 1, Start = 2, End = 3 };

/// A cell of the floor's grid: column x from the left, row y from the bottom.
struct MapGrid {
  int x = 0;
  int y = 0;
  int f = 0;
  int g = 0;  // 0 until the search reaches the cell.
  int h = 0;
  GridType type = GridType::Normal;
  /// Where the best known way comes from; -1 for none.
  int fatherNode = -1;

  int CompareTo(const MapGrid& other) const { return f < other.f ? -1 : f > other.f ? 1 : 0; }
};

/// One search over the current floor's rooms, through opened rooms only, made for a single use:
/// `initMap`, then `GetWays`.
class AStar {
 public:
  void initMap(int width, int height, int startx, int starty, int endx, int endy);
  /// Start cell first and end cell last; the end cell alone when there is no way.
  std::vector<MapGrid> GetWays();

 private:
  void Init();
  void StartGo();
  int Manhattan(int x, int y) const;
  void ShowFatherNode(const MapGrid& grid);
  int At(int x, int y) const { return x * col + y; }

  int row = 0;  // Columns: the floor's width.
  int col = 0;  // Rows: its height.
  std::vector<MapGrid> grids;
  std::vector<int> openList;
  std::vector<bool> inOpen, inClose;
  int xStart = 0, yStart = 0, xEnd = 0, yEnd = 0;
  std::vector<MapGrid> ways;
};

/// In `TD::obj`: the cells of the path that the maze map moves its marker along.
inline constexpr std::string_view kWaysKey = "StartMove_MazeMap";

}  // namespace tavu::UIFeatureSeekPath
