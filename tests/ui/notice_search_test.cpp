#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <random>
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

// The quick search together chooses what the plain one does, which walks every place of every ranking in order, and
// counts the same tries: over drawn screens and over the worst ones built. On the worst ones it sorts no ranking past
// its front, where the plain one sorts one whole.
TEST(NoticePlaces, TheQuickSearchTogetherChoosesWhatThePlainWalkChooses) {
  using NoticePlaces::Search;
  const auto compare = [](const NoticePlaces::Screen& screen, const std::vector<Rect>& boxes, const char* what,
                          unsigned seed) {
    NoticePlaces::Work quick, plain;
    const std::vector<Vec2> fast = NoticePlaces::PlaceTogether(boxes, screen, &quick, Search::Quick);
    EXPECT_EQ(fast, NoticePlaces::PlaceTogether(boxes, screen, &plain, Search::Plain)) << what << seed;
    EXPECT_EQ(quick.tried, plain.tried) << what << seed;
    EXPECT_LE(quick.sorted, plain.sorted) << what << seed;
    return std::pair(quick, plain);
  };
  std::vector<unsigned> seeds(96);
  std::iota(seeds.begin(), seeds.end(), 1u);
  // Screens where a place beyond a ranking's front could still lighten the choice with the last box's lightest place,
  // so that the tries can't be counted.
  seeds.insert(seeds.end(), {1874, 2223, 3421});
  std::size_t searched = 0, spared = 0;
  for (const unsigned seed : seeds) {
    const DrawnScreen drawn(seed);
    const auto [quick, plain] = compare(drawn.screen, drawn.boxes, "drawn from ", seed);
    searched += plain.tried > 0;
    spared += quick.counted > 0;
  }
  // So many of them search together, and so many spare a sort, that the quick way is put to the test.
  EXPECT_GE(searched, 12u);
  EXPECT_GE(spared, 4u);
  for (const Vec2& size : {Vec2(720, 1280), Vec2(2276, 1080)}) {
    const CoveredScreen covered(size);
    const auto [quick, plain] = compare(covered.screen, covered.boxes, "the worst screen ", unsigned(size.x));
    EXPECT_EQ(quick.sorted, 0u);
    EXPECT_GT(plain.sorted, 10000u);
  }
}

}  // namespace
}  // namespace tavu
