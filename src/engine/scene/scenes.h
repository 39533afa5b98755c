#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace tavu {

/// The load or unload of a scene.
class SceneOperation final : public AsyncOperation {
 public:
  /// Where a load stands once it only waits to be activated.
  static constexpr float kReadyProgress = 0.9f;

  bool IsDone() const override { return done; }
  float Progress() const override { return progress; }

  /// While false, a load is held at exactly `kReadyProgress`; it completes on a frame after this is set.
  bool allow_activation = true;
  bool done = false;
  float progress = 0;
};

/// Scenes are the files under "scenes/". Each is added to what is loaded already; names ignore letter case.
namespace Scenes {

/// A missing or malformed scene logs an error, and its load ends as usual with nothing loaded. Loading a scene that is
/// loaded adds nothing.
Ref<SceneOperation> LoadAsync(std::string name);
/// Within the call; false, with an error log, on failure.
bool Load(std::string_view name);
/// Destroys the scene's objects on the next frame. It counts as not loaded at once.
Ref<SceneOperation> UnloadAsync(std::string_view name);
bool IsLoaded(std::string_view name);
/// The object, named after the scene, that holds all of it; empty unless it is loaded.
Handle<SceneObject> Root(std::string_view name);

}  // namespace Scenes

/// Registers the loaders of prefabs and scenes.
void RegisterScenes();

}  // namespace tavu
