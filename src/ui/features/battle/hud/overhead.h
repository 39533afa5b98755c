#pragma once

#include <optional>
#include <utility>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace tavu {

class Actor;
class Camera;

namespace gui {
class RectTransform;
}  // namespace gui

/// The factor that keeps something over the actor at the size it has at the camera's usual distance. Nothing while
/// the actor or the camera isn't there.
std::optional<float> OverheadScale(Handle<Actor> actor);

/// Where a rectangle in the world stands on the screen, in pixels, as the camera shows it.
Rect DrawnOnScreen(const gui::RectTransform& rect, const Camera& camera);

/// The stretch across the screen, in pixels, that the side columns' shortcuts beside the pixel rows from `low` to
/// `high` leave, kept 8 pixels from each.
std::pair<float, float> BetweenSideColumns(float low, float high);

}  // namespace tavu
