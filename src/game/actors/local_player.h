#pragma once

#include "engine/scene/scene_object.h"

namespace tavu {

/// The object of the local player's actor; empty while there is none in the scene.
Handle<SceneObject> LocalPlayerObject();

}  // namespace tavu
