#pragma once

#include <functional>
#include <string_view>

#include "engine/scene/component.h"

namespace tavu {

class Animator;

/// Walks the client from its first frames to the login panels, on the graph "GameEntrance" (docs/start-up.md).
class GameEntrance : public Component {
  TAVU_REFLECTED(GameEntrance);

  /// Empty until the start-up scene has loaded.
  static Handle<GameEntrance> Instance();

  /// Stops listening; for tools that load a scene of their own.
  void Release() { SetListening(false); }

  /// The screen and the sound are set up.
  bool Inited() const { return inited_; }
  bool Completed() const { return completed_; }
  float TotalProgress() const { return totalProgress_; }

  // The steps that the graph's states begin.
  void CheckAssetBundles();
  void LoadAudio();
  void InitAssets();
  void GotoLogin();
  /// Builds the templates of the pages whose first opening would be slow, and draws the item frames, as the loading
  /// screen does.
  static void PrepareHeavyPages();
  /// Asks the entry server for the version and the addresses.
  static void AskEntry();

  /// Ends the package step by initialising the asset manager once more, and following that.
  bool useAssetBundle = false;

 private:
  void OnCreated() override;
  void SetListening(bool listening);
  /// Sets a parameter of the graph.
  void Reach(std::string_view milestone);
  Routine GameInitJob();

  void StartDownload() { Reach("StartDownloadPrototype"); }
  void SetPrototypeProgress(float progress);
  void OnPrototypeFailed();
  void OnEntryAnswered(int code);
  /// The connection notice, whose button calls `retry`; only during the start-up.
  void OfferRetry(std::function<void()> retry);
  /// Runs a step of the start-up, which offers to run it again if it throws.
  void Attempt(std::string_view step, const std::function<void()>& work);
  void DownloadPrototypeComplete();
  Routine PatchDatabasesOnceLoaded();
  /// False, having offered to synchronise again, if the configuration can't be used.
  bool PatchDatabases();

  void OnManifestLoaded();
  void DownloadAssetBundleDone(bool success);
  void DownloadAssetBundle();
  void SetAssetBundleProgress(float progress);
  void DownloadComplete() { Reach("DownloadComplete"); }
  void UpdateProgress();

  float prototypeProgress_ = 0;
  float assetBundleProgress_ = 0;
  float totalProgress_ = 0;
  bool inited_ = false;
  bool packagesChecked_ = false;
  bool completed_ = false;
};

/// The entrance and its graph's hooks.
void RegisterGameEntrance();

}  // namespace tavu
