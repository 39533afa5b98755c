#pragma once

#include <optional>

#include "engine/core/handle.h"

namespace tavu {

class Actor;

/// The factor that keeps something over the actor at the size it has at the camera's usual distance. Nothing while
/// the actor or the camera isn't there.
std::optional<float> OverheadScale(Handle<Actor> actor);

}  // namespace tavu
