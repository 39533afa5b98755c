/*
 * Loads the graphs of the battle AIs by name, and keeps a character's utility AI instances to run,
 * pause and recycle as a group.
 */
#include "game/ai/ai_manager.h"

#include "engine/animation/state_graph.h"
#include "engine/assets/assets.h"
#include "game/ai/uai_nodes.h"

namespace tavu {

Ref<StateGraph> AIManager::GetAIController(std::string_view name) { return Assets::Load<StateGraph>(name); }

void AIManager::PreloadAssets() {
  for (const std::string_view name : {"AI_MonsterNormal", "AI_Pet", "AI_PlayerNormal"}) GetAIController(name);
}

void AIManager::AddAIController(int aiId) {
  if (Ref<UAIControllerInst> instance = UAIDatabase::CreateUAIInstance(aiId)) controllers_.push_back(instance);
}

void AIManager::RemoveAIController(int aiId) {
  // Walks a copy because the loop erases from the list. The copy's reference also keeps the
  // instance alive until Recycle returns. Every instance with this id goes, duplicates included.
  for (const Ref<UAIControllerInst>& instance : std::vector(controllers_)) {
    if (instance->Controller->Id != aiId) continue;
    std::erase(controllers_, instance);
    instance->Recycle();
  }
}

void AIManager::Run() {
  for (const Ref<UAIControllerInst>& instance : controllers_) instance->Run();
}

void AIManager::Pause() {
  for (const Ref<UAIControllerInst>& instance : controllers_) instance->Pause();
}

void AIManager::Recycle() { RecycleNodes(controllers_); }

}  // namespace tavu
