#pragma once

#include <string_view>

/// Where the chapter map puts its sword and how far it scrolls: the arithmetic of its layout.
namespace tavu {

/// In `TD::val`: the chapter that the stage map shows.
inline constexpr std::string_view kMapChapterKey = "ChapterId_InPVEMain";
/// In `TD::val`: true while the stage map gives way to the chapters overview.
inline constexpr std::string_view kMapToOverviewKey = "ToPVEBigMain";
/// In `TD::val`: true while the chapters overview gives way to the stage map.
inline constexpr std::string_view kOverviewToMapKey = "ToPVEMain";

}  // namespace tavu

namespace tavu::ChapterMap {

/// The point of the chapter picture ("Pos" and the number) that the sword stands by, and the step image under it
/// ("Img_stagepoint" and the number; 0 for none).
struct MarkerPlace {
  int point = 0;
  int step = 0;
  /// On the point itself, and so nowhere new without it; else on a step leading up to it, which may be missing.
  bool onPoint = true;
  bool operator==(const MarkerPlace&) const = default;
};

/// For the current progress in a chapter that starts at the display level `first`.
MarkerPlace PlaceMarker(int current, int first);

/// The list's position: the chapter's start while the player is early in it, its end once late, else the sword in
/// the middle. `markerY` is the sword's position on the picture, which is `pictureHeight` tall.
float ScrollFor(int progress, int start, int count, float pictureHeight, float viewHeight, float markerY);

}  // namespace tavu::ChapterMap
