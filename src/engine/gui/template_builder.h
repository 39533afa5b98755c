#pragma once

#include "engine/gui/markup.h"
#include "engine/scene/scene_object.h"

namespace tavu::gui {

/// Builds expanded markup on an empty template object and lays it out. Throws `ContentError`.
void BuildObjects(Markup markup, SceneObject& root);

}  // namespace tavu::gui
