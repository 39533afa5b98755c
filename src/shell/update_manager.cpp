#include "shell/update_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/singleton.h"

namespace tavu {

UpdateManager& UpdateManager::Instance() { return Singleton<UpdateManager>::FindOrCreate("UpdateManager"); }

void UpdateManager::AddUpdateObject(Handle<IUpdateObject> object) {
  if (std::ranges::find(updateList_, object) == updateList_.end()) updateList_.push_back(object);
}

void UpdateManager::RemoveUpdateObject(Handle<IUpdateObject> object) {
  // Only emptied here, so that a removal during the pass doesn't make it skip the next object.
  std::ranges::replace(updateList_, object, Handle<IUpdateObject>());
}

void UpdateManager::Update() {
  for (std::size_t i = 0; i < updateList_.size(); ++i) {
    if (const Handle<IUpdateObject> object = updateList_[i]) Guarded("UpdateManager", [&] { object->OnUpdate(); });
  }
  std::erase(updateList_, Handle<IUpdateObject>());
}

}  // namespace tavu
