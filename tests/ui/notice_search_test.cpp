#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ui/covered_screen.h"
#include "ui/modules/hud/notice_places.h"

namespace tavu {
namespace {

using NoticePlaces::Writing;

Rect At(float x, float y, float width, float height) { return {{x, y}, {x + width, y + height}}; }

/// A screen drawn from the seed, and the boxes placed on it: words of every kind, as many as a busy screen shows or
/// more, over a phone held upright or a wide one; some screens covered everywhere but a hole; windows' rooms.
struct DrawnScreen {
  NoticePlaces::Screen screen;
  std::vector<Rect> boxes;

  explicit DrawnScreen(unsigned seed) {
    std::mt19937 random(seed);
    const auto between = [&](float low, float high) {
      return std::uniform_real_distribution<float>(low, high)(random);
    };
    const auto pick = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
    const Vec2 size = pick(3) == 0 ? Vec2(2276, 1080) : Vec2(720, 1280);
    screen.area = At(0, 0, size.x, size.y);
    // Whole numbers, as the screens' rectangles mostly are, so that places tie as often as they do there.
    const auto whole = [&](float low, float high) { return std::round(between(low, high)); };
    if (pick(7) == 0) {
      // Covered in rows but for one hole.
      const Rect hole = At(whole(0, size.x - 300), whole(0, size.y - 200), whole(200, 400), whole(100, 300));
      for (float y = 0; y < size.y; y += 40) {
        for (float x = 0; x < size.x; x += 90) {
          const Rect word = At(x, y, 80, 30);
          if (word.Intersection(hole).IsEmpty()) screen.writing.push_back({word, Writing::Kind::Row});
        }
      }
    }
    constexpr Writing::Kind kKinds[] = {Writing::Kind::Fixed,  Writing::Kind::Row,   Writing::Kind::Picture,
                                        Writing::Kind::Dimmed, Writing::Kind::Frame, Writing::Kind::Bar,
                                        Writing::Kind::Yielded};
    for (int count = pick(300); count > 0; --count) {
      const float width = whole(8, 400), height = whole(8, 160);
      screen.writing.push_back(
          {At(whole(-20, size.x - width + 20), whole(-20, size.y - height + 20), width, height), kKinds[pick(7)]});
    }
    for (int count = pick(4); count > 0; --count) {
      const float width = whole(200, 900), height = whole(100, 1000);
      screen.rooms.push_back({.area = At(whole(0, size.x - 200), whole(0, size.y - 100), width, height)});
    }
    const Vec2 kinds[] = {{300, 200}, {600, 40}, {300, 36}, {440, 104}, {300, 332}};
    for (int count = 1 + pick(3); count > 0; --count) {
      const Vec2 box = kinds[pick(5)];
      boxes.push_back(At(whole(0, size.x - box.x), whole(0, size.y - box.y), box.x, box.y));
    }
  }
};

/// Places the boxes both ways, expecting the same places and tries, and gives back what each did.
std::pair<NoticePlaces::Work, NoticePlaces::Work> Compare(const NoticePlaces::Screen& screen,
                                                          const std::vector<Rect>& boxes, const std::string& what) {
  NoticePlaces::Work quick, plain;
  const std::vector<Vec2> fast = NoticePlaces::PlaceTogether(boxes, screen, &quick, NoticePlaces::Search::Quick);
  EXPECT_EQ(fast, NoticePlaces::PlaceTogether(boxes, screen, &plain, NoticePlaces::Search::Plain)) << what;
  EXPECT_EQ(quick.tried, plain.tried) << what;
  EXPECT_LE(quick.sorted, plain.sorted) << what;
  return {quick, plain};
}

// The quick search together chooses what the plain one does, which walks every place of every ranking in order, and
// counts the same tries: over drawn screens and over the worst ones built. On the worst ones it sorts no ranking past
// its front, where the plain one sorts one whole.
TEST(NoticePlaces, TheQuickSearchTogetherChoosesWhatThePlainWalkChooses) {
  std::vector<unsigned> seeds(96);
  std::iota(seeds.begin(), seeds.end(), 1u);
  // Screens where a place beyond a ranking's front could still lighten the choice with the last box's lightest place,
  // so that the tries can't be counted.
  seeds.insert(seeds.end(), {1874, 2223, 3421});
  std::size_t searched = 0, spared = 0;
  for (const unsigned seed : seeds) {
    const DrawnScreen drawn(seed);
    const auto [quick, plain] = Compare(drawn.screen, drawn.boxes, "drawn from " + std::to_string(seed));
    searched += plain.tried > 0;
    spared += quick.counted > 0;
  }
  // So many of them search together, and so many spare a sort, that the quick way is put to the test.
  EXPECT_GE(searched, 12u);
  EXPECT_GE(spared, 4u);
  for (const Vec2& size : {Vec2(720, 1280), Vec2(2276, 1080)}) {
    const CoveredScreen covered(size);
    const auto [quick, plain] = Compare(covered.screen, covered.boxes, "the worst screen " + std::to_string(size.x));
    EXPECT_EQ(quick.sorted, 0u);
    EXPECT_GT(plain.sorted, 10000u);
  }
}

// The same over screens that the journeys read where their notices were placed together: what the screen showed
// (tests/ui/notice_screens.txt, each kind by name) and where the notices rested.
TEST(NoticePlaces, TheQuickSearchTogetherChoosesWhatThePlainWalkChoosesOnScreensTheJourneysRead) {
  std::ifstream file("tests/ui/notice_screens.txt");
  ASSERT_TRUE(file);
  const std::map<std::string, Writing::Kind> kinds{
      {"fixed", Writing::Kind::Fixed},    {"row", Writing::Kind::Row},     {"picture", Writing::Kind::Picture},
      {"dimmed", Writing::Kind::Dimmed},  {"frame", Writing::Kind::Frame}, {"bar", Writing::Kind::Bar},
      {"yielded", Writing::Kind::Yielded}};
  struct Read {
    std::string name;
    NoticePlaces::Screen screen;
    std::vector<Rect> rests;
  };
  std::vector<Read> screens;
  for (std::string line; std::getline(file, line);) {
    std::istringstream words(line);
    std::string what;
    words >> what;
    const auto rect = [&] {
      Rect read;
      words >> read.min.x >> read.min.y >> read.max.x >> read.max.y;
      return read;
    };
    if (what == "screen") {
      words >> screens.emplace_back().name;
    } else if (what == "area") {
      screens.back().screen.area = rect();
    } else if (what == "rest") {
      screens.back().rests.push_back(rect());
    } else if (what == "room") {
      screens.back().screen.rooms.push_back({.area = rect()});
    } else if (!what.empty() && what[0] != '#') {
      ASSERT_TRUE(kinds.contains(what)) << line;
      screens.back().screen.writing.push_back({rect(), kinds.at(what)});
    }
  }
  ASSERT_GE(screens.size(), 4u);
  std::size_t upright = 0, searched = 0, spared = 0;
  for (const Read& read : screens) {
    ASSERT_FALSE(read.screen.area.IsEmpty()) << read.name;
    const auto [quick, plain] = Compare(read.screen, read.rests, read.name);
    // A wide one may find its boxes a clear place each beside the windows, and need no search together.
    if (read.screen.area.Width() > read.screen.area.Height()) continue;
    ++upright;
    searched += plain.tried > 0;
    spared += quick.counted > 0;
  }
  // Each upright one searches together, and some count what a ranking's rest would take.
  EXPECT_EQ(searched, upright);
  EXPECT_GE(spared, 3u);
}

// Over a page whose tall room leaves no place clear, as the Research page's does, the board's two lines are tried
// together and apart, with the foot's row and without, and the upper alone: each box's places are weighed once for
// all of that, and the foot's row's once more.
TEST(NoticePlaces, APlacementOfTheLinesWeighsEachBoxsPlacesOnce) {
  NoticePlaces::Screen screen;
  screen.area = At(-360, -640, 720, 1280);
  // Words across the whole screen, and the room's pictures between them, which it yields as pictures.
  for (float y = -640; y < 640; y += 40) {
    for (float x = -360; x < 360; x += 90) {
      screen.writing.push_back({.ink = At(x, y, 60, 16), .kind = Writing::Kind::Fixed, .window = 1, .words = true});
      screen.writing.push_back({.ink = At(x, y + 20, 80, 16), .kind = Writing::Kind::Picture, .window = 1});
    }
  }
  const Rect room = At(-340, -420, 680, 840);
  screen.rooms.push_back({.area = room, .window = 1});
  const Rect upper = At(-110, 528, 220, 36), lower = At(-110, 490, 220, 36);
  const Rect board{glm::min(upper.min, lower.min), glm::max(upper.max, lower.max)};
  std::size_t standing = 0, weighs = 0;
  NoticePlaces::PlaceWithLines({}, {upper, lower}, screen, 0, 0, &standing, false, &weighs);
  // Each box's places, the foot's row's among them, and a few where the lines would stand, weighed alone.
  const Rect foot{screen.area.min, {screen.area.max.x, screen.area.min.y + NoticePlaces::kFootRow}};
  std::size_t places = 0;
  for (const Rect& box : {board, upper, lower}) places += NoticePlaces::Tried(box, screen.area, {room, foot}).size();
  EXPECT_GE(weighs, places - 3 * NoticePlaces::Tried(board, screen.area, {foot}).size());
  EXPECT_LE(weighs, places + 4);
}

}  // namespace
}  // namespace tavu
