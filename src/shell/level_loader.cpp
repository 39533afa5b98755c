/*
 * Runs each scene load or unload as a job that raises events along the way. A load is held back
 * from activation until its listeners have been told that it is ready, and is then followed to its
 * end.
 */
#include "shell/level_loader.h"

#include "engine/scene/scenes.h"
#include "shell/job.h"

namespace tavu {

LevelLoader& LevelLoader::Instance() {
  static LevelLoader loader;
  return loader;
}

bool LevelLoader::IsSceneLoaded(std::string_view name) const { return Scenes::IsLoaded(name); }

void LevelLoader::LoadLevelAsync(std::string name, ProgressCallback progress, CompleteCallback complete) {
  if (!IsSceneLoaded(name)) Job::Make(LoadJob({std::move(name)}, std::move(progress), std::move(complete)));
}

void LevelLoader::UnloadLevel(std::string name) { Job::Make(UnloadJob({std::move(name)})); }

void LevelLoader::Release() {
  OnLoadBegin.Clear();
  OnLoading.Clear();
  OnLoadComplete.Clear();
}

// The arguments are taken by value because the routine outlives the call that made it.
Routine LevelLoader::LoadJob(LevelLoadEventArgs level, ProgressCallback progress, CompleteCallback complete) {
  co_await NextFrame();
  OnLoadBegin.Raise(level);
  const Ref<SceneOperation> load = Scenes::LoadAsync(level.Name);
  load->allow_activation = false;
  while (!load->IsDone()) {
    const LevelLoadProgressEventArgs step{level.Name, load->Progress()};
    OnLoading.Raise(step);
    if (progress) progress(step);
    // Set after the reports, so listeners hear the ready progress before the scene activates. The
    // loop then goes on reporting until the operation is done.
    if (step.Progress == SceneOperation::kReadyProgress) load->allow_activation = true;
    co_await NextFrame();
  }
  OnLoadComplete.Raise(level);
  if (complete) complete(level);
}

Routine LevelLoader::UnloadJob(LevelLoadEventArgs level) {
  OnUnloadBegin.Raise(level);
  co_await Scenes::UnloadAsync(level.Name);
  OnUnloadScene.Raise(level);
}

}  // namespace tavu
