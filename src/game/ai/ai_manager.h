#pragma once

#include <string_view>

#include "engine/core/ref.h"

namespace tavu {

struct StateGraph;

class AIManager {
 public:
  /// The graph of the AI class of that name; empty if there is none.
  static Ref<StateGraph> GetAIController(std::string_view name);
};

}  // namespace tavu
