#pragma once

#include "engine/scene/component.h"

namespace tavu {

/// Runs a character's utility AIs, on its actor's object.
class UAIManager final : public Component {
 public:
  void Clear();
  /// An id that the database lacks adds nothing.
  void AddAI(int id);
  void RunAI(bool flag);
};

}  // namespace tavu
