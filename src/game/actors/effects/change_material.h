#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace tavu {

class MeshRenderer;

/// A renderer that is being recoloured, and the colours to give back.
struct ChangeMaterial {
  /// One for each shown mesh on or below the object.
  static std::vector<ChangeMaterial> RecordAll(const SceneObject& root);

  void Restore() const;

  Handle<MeshRenderer> renderer;
  Color originColor;
};

}  // namespace tavu
