/*
 * Loads scene files as templates and keeps one live copy of each loaded scene, found by its
 * lower-case name. Load and RunLoad both end in Activate, which copies the template, records the
 * root and then switches it on. Unloading drops the record at once and destroys the objects a
 * frame later. Asynchronous work reports through a shared SceneOperation.
 */
#include "engine/scene/scenes.h"

#include <map>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/prefab.h"
#include "engine/scene/prefab_reader.h"

namespace tavu {

/// A scene file, as an asset type of its own so that a scene and a prefab may share a name.
class SceneTemplate : public Prefab {
 public:
  explicit SceneTemplate(const AssetFile& file) : Prefab(file.name) {
    ReadPrefabXml(file, "Scene", *Root());
    Root()->SetActive(false);
  }

  /// Inactive, so that the scene can be entered as loaded before its components wake.
  Handle<SceneObject> MakeInstance() const {
    const Handle<SceneObject> root = Instantiate(Root());
    root->is_scene_root_ = true;
    return root;
  }
};

namespace {

std::map<std::string, Handle<SceneObject>>& LoadedRoots() {
  static std::map<std::string, Handle<SceneObject>> roots;
  return roots;
}

bool Activate(std::string_view name, const Ref<SceneTemplate>& scene) {
  if (Scenes::IsLoaded(name)) return true;
  if (!scene) {
    LogError("The scene '{}' can't be loaded", name);
    return false;
  }
  const Handle<SceneObject> root = scene->MakeInstance();
  // Recorded before the root is switched on, so that callbacks run by SetActive already find the
  // scene loaded, and loading it again from there adds nothing.
  LoadedRoots()[ToLower(name)] = root;
  root->SetActive(true);
  return true;
}

Routine RunLoad(Ref<SceneOperation> operation, std::string name) {
  const Ref<AssetRequest> request = Assets::LoadAsync(name, typeid(SceneTemplate));
  co_await request;
  operation->progress = SceneOperation::kReadyProgress;
  // Waits at least one frame even if activation is allowed from the start, then checks the flag
  // anew in each frame.
  do {
    co_await NextFrame();
  } while (!operation->allow_activation);
  Activate(name, request->Result().As<SceneTemplate>());
  operation->progress = 1;
  // Set after a failed load too, so that whoever waits on the operation isn't left waiting.
  operation->done = true;
}

Routine RunUnload(Ref<SceneOperation> operation, Handle<SceneObject> root) {
  co_await NextFrame();
  if (root) root->DestroyNow();
  operation->progress = 1;
  operation->done = true;
}

}  // namespace

Ref<SceneOperation> Scenes::LoadAsync(std::string name) {
  const auto operation = MakeRef<SceneOperation>();
  StartRoutine(RunLoad(operation, std::move(name)));
  return operation;
}

bool Scenes::Load(std::string_view name) { return Activate(name, Assets::Load<SceneTemplate>(name)); }

Ref<SceneOperation> Scenes::UnloadAsync(std::string_view name) {
  const auto operation = MakeRef<SceneOperation>();
  // The root is looked up before the record is erased; the other way round, the routine would get
  // an empty handle and destroy nothing.
  StartRoutine(RunUnload(operation, Root(name)));
  LoadedRoots().erase(ToLower(name));
  return operation;
}

bool Scenes::IsLoaded(std::string_view name) { return static_cast<bool>(Root(name)); }

// A recorded root that was destroyed by other means gives an empty handle, so IsLoaded is false
// for it.
Handle<SceneObject> Scenes::Root(std::string_view name) {
  const auto found = LoadedRoots().find(ToLower(name));
  return found == LoadedRoots().end() ? nullptr : found->second;
}

void RegisterScenes() {
  Assets::RegisterLoader<Prefab>({"prefabs/*.xml"}, [](const AssetFile& file) {
    const auto prefab = MakeRef<Prefab>(file.name);
    ReadPrefabXml(file, "Object", *prefab->Root());
    return prefab;
  });
  Assets::RegisterLoader<SceneTemplate>({"scenes/*.xml"},
                                        [](const AssetFile& file) { return MakeRef<SceneTemplate>(file); });
}

}  // namespace tavu
