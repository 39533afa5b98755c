/*
 * Tries sound and asset packages on a device with four components. commonTest plays a sound on a
 * press and, in a routine, loads a text asset into its label. testAssetBundle and testAssetBundle2
 * initialise the packages through the shared AssetManager and go on from its callbacks; the second
 * also takes download reports from NotifyMgr. The callbacks given to AssetManager may come after
 * the component is gone, so they hold a handle and test it before use. The routines wait by
 * looking again each frame, which leaves the game running meanwhile.
 */
#include "tools/testmode/selftests/device_tests.h"

#include "data/conditions/data_parser_helper.h"
#include "engine/assets/assets.h"
#include "engine/assets/packages.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "engine/gui/text.h"
#include "engine/platform/input.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "shell/asset_manager.h"
#include "shell/deployment.h"
#include "shell/events.h"
#include "shell/job.h"
#include "shell/level_loader.h"
#include "shell/notify_mgr.h"
#include "shell/scene_pool.h"

namespace tavu {
namespace {

constexpr std::string_view kSoundObject = "SE_common";
constexpr std::string_view kSoundEvent = "event:/BGM/Bgm_win 1";
constexpr std::string_view kTextPackage = "database", kTextAsset = "warrior_stats";
constexpr MessageId kDownloadFailed{4964};
constexpr std::string_view kLevelPackage = "scene-bundle", kLevel = "TestScene";

}  // namespace

TAVU_REFLECT(AudioEventEmitter, Component, Event);
TAVU_REFLECT(commonTest, Component);
TAVU_REFLECT(testAssetBundle, Component);
TAVU_REFLECT(testAssetBundle2, Component, debug_info, debug_cube);

void AudioEventEmitter::Play() {
  // An emitter without an event stays silent; otherwise the sound is started at the object's
  // position at this moment.
  if (!Event.empty()) Audio::PlayOneShot(Event, Object().GetTransform().Position());
}

void commonTest::Update() {
  if (input::PointerPressed()) testSound();
}

void commonTest::testSound() {
  const Handle<SceneObject> pooled = ScenePool::GetPooledObject(kSoundObject, 1);
  const Handle<AudioEventEmitter> emitter = pooled ? pooled->GetComponent<AudioEventEmitter>() : nullptr;
  if (!emitter) return;
  // Set on every press, so the event that the pooled object already carries is not the one played.
  emitter->Event = kSoundEvent;
  emitter->Play();
}

void commonTest::Show(const std::string& text) {
  if (t) t->SetText(text);
}

void commonTest::test1() {
  // The source has to be set before load() runs, since initialising and fetching go through this
  // same loader.
  AssetManager::Instance().Loader().SetSourceUrl(Deployment::Current().assetTestUrl);
  t = GetComponent<gui::Text>();
  Show("loading");
  Job::Make(load());
}

Routine commonTest::load() {
  PackageLoader& loader = AssetManager::Instance().Loader();
  if (const Ref<PackageFetch> init = loader.Initialize()) {
    while (!init->IsDone()) co_await NextFrame();
  } else {
    Show("Initialize failed!");
  }
  LogInfo("done init");

  const Ref<PackageFetch> package = loader.Fetch(std::string(kTextPackage));
  // Put up before the wait and left standing by the early return if no package comes; otherwise
  // the asset's text or "GetAsset Fail!" replaces it below.
  Show("Load failed!");
  while (!package->IsDone()) co_await NextFrame();
  if (!package->package) co_return;
  const Ref<AssetRequest> request = package->package->LoadAsync(kTextAsset, typeid(TextAsset));
  while (!request->IsDone()) co_await NextFrame();
  const Ref<TextAsset> text = request->Result().As<TextAsset>();
  Show(text ? text->text : "GetAsset Fail!");
}

void testAssetBundle::TestAssetBundle() {
  const Handle<testAssetBundle> self = this;
  AssetManager::Instance().InitAssetBundle(
      [self](float progress) {
        if (self) self->ProgressCallback(progress);
      },
      [self] {
        if (self) self->Callback();
      });
}

void testAssetBundle::Callback() {
  // Only the packages: the built-in database doesn't count.
  AssetManager::Instance().LoadAsset("buffDatabase", typeid(AnyType), false);
}

const std::vector<std::string>& testAssetBundle2::TestPackages() {
  // Built on the first call and kept, so the returned reference stays valid for callers.
  static const std::vector<std::string> names{
      "scene-bundle",           "variants/myassets.hd",   "variants/variant-scene", "tanks-scene-bundle",
      "tanks-albedo.desert-hd", "tanks-albedo.normal-hd", "banner.english",         "cube-bundle",
      "material-bundle"};
  return names;
}

void testAssetBundle2::OnStarted() {
  // Cleared before the packages are initialised, so that a copy cached by an earlier run can't
  // stand in for a download.
  PackageLoader::ClearCache();
  AssetManager& assets = AssetManager::Instance();
  LogInfo("{}", assets.AssetURL());
  const Handle<testAssetBundle2> self = this;
  assets.InitAssetBundle({}, [self] {
    if (self) self->onsuccess();
  });
  NotifyMgr::AddListener(Events::DownLoadAssetBundleFromServerComplete, this,
                         &testAssetBundle2::LoadAssetAndSetDebugCube);
  NotifyMgr::AddListener(Events::DownLoadAssetBundleFromServerProgress, this, &testAssetBundle2::setprogress);
}

void testAssetBundle2::onsuccess() { AssetManager::Instance().DownloadAssetBundle(TestPackages(), false); }

void testAssetBundle2::LoadAssetAndSetDebugCube(bool /*ok*/) {
  AssetManager& assets = AssetManager::Instance();
  assets.CreateDependencyRelationship();
  // Without the package there is no load to run.
  if (assets.PackageOfLevel(kLevel) != kLevelPackage) return;
  LevelLoader::Instance().LoadLevelAsync(std::string(kLevel));
}

void testAssetBundle2::setprogress(float p) {
  if (debug_info) debug_info->SetText(ToText(p));
}

void testAssetBundle2::_LoadAssetAndSetDebugCube(const std::string& assetBundleName, const std::string& assetName) {
  const AnyAsset asset = AssetManager::Instance().LoadAssetFromLocalAssetBundle(assetBundleName, assetName, false);
  const Handle<MeshRenderer> renderer = debug_cube ? debug_cube->GetComponent<MeshRenderer>() : nullptr;
  if (!renderer) return;
  const Ref<Material> material = asset.As<Material>();
  // Assigned by value: the renderer gets a copy of the material, or a default one when the asset
  // isn't a material.
  renderer->material = material ? *material : Material{};
}

// The list is taken by value because a routine keeps its parameters in its own frame; a reference
// could dangle once the caller goes on during a wait.
Routine testAssetBundle2::DownloadAssetBundle(std::vector<std::string> names) {
  PackageLoader& loader = AssetManager::Instance().Loader();
  // An empty list never reaches the division by this: the loop is skipped and completion is
  // reported at once.
  const float total = static_cast<float>(names.size());
  float complete = 0;
  for (const std::string& name : names) {
    const Ref<PackageFetch> fetch = loader.Fetch(name);
    while (!fetch->IsDone()) {
      // Finished packages plus the fetched part of the current one: with 9 names, 2 done and the
      // third half fetched, (2 + 0.5) / 9 is about 0.28.
      NotifyMgr::Broadcast(Events::DownLoadAssetBundleFromServerProgress, (complete + fetch->Progress()) / total);
      co_await NextFrame();
    }
    if (!fetch->error.empty()) {
      LogInfo("{}{}", DataParserHelper::getMessage(kDownloadFailed), name);
      NotifyMgr::Broadcast(Events::DownLoadAssetBundleFromServerComplete, false);
      NotifyMgr::Broadcast(Events::DownLoadAssetBundleFromServerComplete, true);
      co_return;
    }
    ++complete;
  }
  NotifyMgr::Broadcast(Events::DownLoadAssetBundleFromServerComplete, true);
}

void RegisterDeviceTests() { RegisterTypes<AudioEventEmitter, commonTest, testAssetBundle, testAssetBundle2>(); }

}  // namespace tavu
