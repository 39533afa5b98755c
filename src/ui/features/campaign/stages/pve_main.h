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

/// The chapter picture fitted to the points it shows: its height, and how far each point stands above the one
/// before it, the first a fixed room above the picture's foot.
struct PictureFit {
  float height = 0;
  float rise = 0;
  /// The point's place, from the picture's top (so at or below 0), as its template anchors it.
  float PointY(int index) const;
  bool operator==(const PictureFit&) const = default;
};

/// For `shown` of the picture's `points` (the rest past the viewable limit): all of them keep the drawn picture;
/// fewer make it as tall as they need, or as the view where they need less, spread up to its top, so that it ends at
/// its last shown point rather than on the scenery of those hidden.
PictureFit FitPicture(int shown, int points, float viewHeight);

}  // namespace tavu::ChapterMap
