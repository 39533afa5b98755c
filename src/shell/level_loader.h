#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/routine.h"
#include "engine/core/signal.h"

namespace tavu {

struct LevelLoadEventArgs {
  std::string Name;
};

struct LevelLoadProgressEventArgs {
  std::string Name;
  /// From 0 to 0.9, where a load stays until it completes.
  float Progress = 0;
};

/// Loads scenes on top of those already loaded and unloads them, announcing each step.
class LevelLoader {
 public:
  using ProgressCallback = std::function<void(const LevelLoadProgressEventArgs&)>;
  using CompleteCallback = std::function<void(const LevelLoadEventArgs&)>;

  static LevelLoader& Instance();

  bool IsSceneLoaded(std::string_view name) const;
  /// Begins on the next frame. The callbacks hear this load only. For a scene that is loaded, nothing happens.
  void LoadLevelAsync(std::string name, ProgressCallback progress = {}, CompleteCallback complete = {});
  /// Raises `OnUnloadBegin` within the call.
  void UnloadLevel(std::string name);
  /// Drops the listeners of the three load events.
  void Release();

  Signal<const LevelLoadEventArgs&> OnLoadBegin;
  Signal<const LevelLoadProgressEventArgs&> OnLoading;
  Signal<const LevelLoadEventArgs&> OnLoadComplete;
  Signal<const LevelLoadEventArgs&> OnUnloadBegin;
  Signal<const LevelLoadEventArgs&> OnUnloadScene;

 private:
  Routine LoadJob(LevelLoadEventArgs level, ProgressCallback progress, CompleteCallback complete);
  Routine UnloadJob(LevelLoadEventArgs level);
};

}  // namespace tavu
