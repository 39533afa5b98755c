/*
 * Measures the screen for things drawn over actors: how much to scale them by the camera's
 * distance, which pixels a world rectangle covers, and how much width the side columns leave. Each
 * function works from the current camera or screen state and keeps nothing between calls.
 */
#include "ui/features/battle/hud/overhead.h"

#include <algorithm>

#include "engine/gui/rect_transform.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "game/actors/actor.h"
#include "game/actors/camera/camera_character.h"
#include "game/actors/camera/camera_manager.h"
#include "ui/features/battle/hud/battle_hud_manager.h"

namespace tavu {
namespace {

/// The screen's pixels that a bar keeps from the side columns' shortcuts.
constexpr float kColumnGap = 8;

}  // namespace

std::optional<float> OverheadScale(Handle<Actor> actor) {
  const Handle<CameraManager> cameras = CameraManager::Existing();
  if (!actor || !actor->Object().ActiveSelf() || !cameras || !cameras->MainCamera()) return std::nullopt;
  const CameraCharacter& camera = *cameras->MainCamera();
  const float usualDistance = camera.ToTargetDistance();
  // Guards the division below.
  if (usualDistance <= 0) return std::nullopt;
  // At 15 units from a camera whose usual distance is 10 this gives 1.5, which makes up for the
  // shrinking by perspective.
  return Distance(actor->Position(), camera.GetTransform().Position()) / usualDistance;
}

Rect DrawnOnScreen(const gui::RectTransform& rect, const Camera& camera) {
  // Starts inside out, so the first corner replaces both ends.
  Rect drawn{Vec2(1e9f), Vec2(-1e9f)};
  for (const Vec3& corner : rect.WorldCorners()) {
    const Vec2 point(camera.WorldToScreenPoint(corner));
    drawn = {glm::min(drawn.min, point), glm::max(drawn.max, point)};
  }
  return drawn;
}

std::pair<float, float> BetweenSideColumns(float low, float high) {
  float from = 0, to = screen::Size().x;
  for (const Rect& column : BattleHUDManager::SideColumnsDrawn()) {
    // A column that only touches the rows' edge doesn't narrow them.
    if (column.max.y <= low || column.min.y >= high) continue;
    if (column.Center().x < screen::Size().x / 2) {
      // A left column ending at 200 moves the start to 208; the widest one wins.
      from = std::max(from, column.max.x + kColumnGap);
    } else {
      to = std::min(to, column.min.x - kColumnGap);
    }
  }
  return {from, to};
}

}  // namespace tavu
