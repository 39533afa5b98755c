#pragma once

#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/ref.h"

namespace tavu {

class Character;
class UAIControllerInst;
struct StateGraph;

/// Hands out the graphs of the battle AIs. An instance is a list of utility AIs whose flags are switched together.
class AIManager {
 public:
  /// The graph of the AI class of that name; empty if there is none.
  static Ref<StateGraph> GetAIController(std::string_view name);
  static void PreloadAssets();

  const std::vector<Ref<UAIControllerInst>>& UAIControllers() const { return controllers_; }
  /// An id that the database lacks adds nothing.
  void AddAIController(int aiId);
  void RemoveAIController(int aiId);
  void Run();
  void Pause();
  void Recycle();

  Handle<Character> ParentChara;

 private:
  std::vector<Ref<UAIControllerInst>> controllers_;
};

}  // namespace tavu
