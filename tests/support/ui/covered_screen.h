#pragma once

#include <vector>

#include "ui/modules/hud/notice_places.h"

namespace tavu {

/// The worst screen for the notices' places: 300 words over all of it, three tall rooms, nothing clear anywhere; and
/// the boxes that notices place there together, two boxes and a strip.
struct CoveredScreen {
  NoticePlaces::Screen screen;
  std::vector<Rect> boxes;

  explicit CoveredScreen(Vec2 size) {
    using NoticePlaces::Writing;
    const auto at = [](float x, float y, float width, float height) { return Rect{{x, y}, {x + width, y + height}}; };
    screen.area = at(0, 0, size.x, size.y);
    for (int row = 0; row < 30; ++row) {
      for (int column = 0; column < 10; ++column) {
        const float width = size.x / 10, height = size.y / 30;
        screen.writing.push_back({at(column * width, row * height, width - 12, height - 14), Writing::Kind::Row});
      }
    }
    for (const float x : {0.f, size.x / 2 - 350, size.x - 700}) screen.rooms.push_back({.area = at(x, 100, 700, 900)});
    boxes = {at(size.x / 2 - 150, 540, 300, 200), at(size.x / 2 - 150, 300, 300, 200),
             at(size.x / 2 - 300, 900, 600, 40)};
  }
};

}  // namespace tavu
