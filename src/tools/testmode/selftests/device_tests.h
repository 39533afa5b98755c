#pragma once

#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/scene/component.h"

namespace tavu {

namespace gui {
class Text;
}

/// Plays its audio event when asked; the template "SE_common" carries one.
class AudioEventEmitter final : public Component {
  TAVU_REFLECTED(AudioEventEmitter);

 public:
  void Play();

  /// An "event:/" path.
  std::string Event;
};

/// Two checks on a device: a press of the screen plays a music event on a pooled object, and a text asset is loaded
/// from a package of the development server into the label of its own object, which shows each step's failure.
class commonTest final : public Component {
  TAVU_REFLECTED(commonTest);

 public:
  void testSound();
  /// The package check; it starts with the scene.
  void test1();
  Routine load();

  Handle<gui::Text> t;

 private:
  void OnStarted() override { test1(); }
  void Update() override;
  void Show(const std::string& text);
};

/// Initialises the asset packages as its scene starts, then asks them alone for the buff database.
class testAssetBundle final : public Component {
  TAVU_REFLECTED(testAssetBundle);

 public:
  void TestAssetBundle();
  void ProgressCallback(float /*progress*/) {}
  void Callback();

 private:
  void OnStarted() override { TestAssetBundle(); }
};

/// Clears the package cache as its scene starts, initialises the packages, fetches the nine test packages and, each
/// time the download is reported complete, loads the level "TestScene" from "scene-bundle" on top of the scene.
class testAssetBundle2 final : public Component {
  TAVU_REFLECTED(testAssetBundle2);

 public:
  static const std::vector<std::string>& TestPackages();

  void onsuccess();
  void LoadAssetAndSetDebugCube(bool ok);
  void setprogress(float p);
  /// The cube takes the package's material, or none for anything else.
  void _LoadAssetAndSetDebugCube(const std::string& assetBundleName, const std::string& assetName);
  /// Fetches the packages one after another with progress events; nothing of the component starts it.
  Routine DownloadAssetBundle(std::vector<std::string> names);

  Handle<gui::Text> debug_info;
  Handle<SceneObject> debug_cube;

 private:
  void OnStarted() override;
};

void RegisterDeviceTests();

}  // namespace tavu
