/*
 * Creates utility AIs by id, binds them to the character of the object's actor, and updates them
 * in the order they were added while running.
 */
#include "game/ai/uai_manager.h"

#include "engine/scene/scene_object.h"
#include "game/actors/actor.h"
#include "game/ai/uai_nodes.h"
#include "game/character/character.h"

namespace tavu {

Ref<UAIControllerInst> UAIManager::AddAI(int id) {
  Ref<UAIControllerInst> instance = UAIDatabase::CreateUAIInstance(id);
  if (!instance) return nullptr;
  if (const Handle<Actor> actor = Object().GetComponent<Actor>()) instance->Chara = actor->Chara().Get();
  AddAI(instance);
  return instance;
}

void UAIManager::Clear() { RecycleNodes(controllers_); }

void UAIManager::Recycle() {
  isRunning_ = false;
  Clear();
  Memories.Recycle();
}

void UAIManager::Update() {
  if (!isRunning_) return;
  // The index and the extra reference let an AI add others or clear the list during its own
  // update.
  for (std::size_t i = 0; i < controllers_.size(); ++i) Ref(controllers_[i])->Update();
}

}  // namespace tavu
