#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "game/ai/ai_memory.h"

namespace tavu {

class UAIControllerInst;

/// Runs a character's utility AIs, on its actor's object.
class UAIManager final : public Component {
 public:
  /// An id that the database lacks adds nothing, and gives an empty result.
  Ref<UAIControllerInst> AddAI(int id);
  void AddAI(const Ref<UAIControllerInst>& instance) { controllers_.push_back(instance); }
  const std::vector<Ref<UAIControllerInst>>& AIControllers() const { return controllers_; }
  void RunAI(bool flag) { isRunning_ = flag; }
  bool IsRunning() const { return isRunning_; }
  /// Recycles the instances.
  void Clear();
  /// Also stops, and drops the blackboard's lists.
  void Recycle();

  AIMemoryManager Memories;

 private:
  void Update() override;

  std::vector<Ref<UAIControllerInst>> controllers_;
  bool isRunning_ = false;
};

}  // namespace tavu
