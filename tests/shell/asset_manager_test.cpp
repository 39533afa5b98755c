/*
 * Runs the asset manager against a test file server and a temporary content folder, to check where
 * an asset is read from, what a failed download leaves behind and when loading takes time. A test
 * publishes zip packages, fetches the manifest, downloads packages by name and reads their texts
 * back. The manifest has to be published before it is fetched, since packages are checked against
 * the entries it held then.
 */
#include "shell/asset_manager.h"

#include <gmock/gmock.h>

#include "engine/device/zip.h"
#include "shell/events.h"
#include "shell/notify_mgr.h"
#include "tests/support/engine/expected_error.h"
#include "tests/support/engine/file_server.h"
#include "tests/support/engine/frames.h"
#include "tests/support/engine/temp_content.h"

namespace tavu {
namespace {

using testing::ElementsAre;

struct Host : IAssetHost {
  std::string BaseUrl() const override { return server.Url(); }
  std::string Message(int id) const override { return std::to_string(id); }
  FileServer server;
};

class AssetManagerTest : public testing::Test {
 protected:
  AssetManagerTest() {
    assets.SetHost(host);
    NotifyMgr::AddListener(Events::DownLoadAssetBundleFromServerComplete,
                           [this](bool success) { results.push_back(success); });
  }

  void Serve(const std::string& name, std::string bytes) {
    host->server.Put("AssetBundle/9007/Android/" + name, bytes);
  }
  // Serves the manifest again with each package, so it lists those published so far. It holds the
  // digest and size of these very bytes; a later Serve under the same name leaves the entry alone
  // and so makes a mismatch.
  void Publish(const std::string& name, const std::vector<codecs::ZipEntry>& files,
               std::vector<std::string> needs = {}) {
    const std::string zip = codecs::WriteZip(files);
    manifest.packages.push_back({name, codecs::Md5Hex(zip), std::ssize(zip), std::move(needs)});
    Serve(name, zip);
    Serve("Android", manifest.ToPackage());
  }
  void FetchManifest() {
    assets.InitAssetBundle({}, [this] { initialised = true; });
    ASSERT_TRUE(StepUntil([&] { return initialised; }));
  }
  void Download(std::vector<std::string> names) {
    FetchManifest();
    assets.DownloadAssetBundle(std::move(names), true);
    StepSeconds(1);
    assets.CreateDependencyRelationship();
  }
  // Gives "none" for a missing asset, so that a failed load shows up as a text mismatch and not as
  // a null dereference.
  std::string Text(std::string_view name) {
    const Ref<TextAsset> asset = assets.LoadAsset<TextAsset>(name);
    return asset ? asset->text : "none";
  }

  TempContent content{{"texts/Motto.txt", "built-in"}, {"texts/Oath.txt", "built-in"}};
  Ref<Host> host = MakeRef<Host>();
  AssetManager& assets = AssetManager::Instance();
  PackageManifest manifest;
  std::vector<bool> results;
  bool initialised = false;
};

TEST_F(AssetManagerTest, TheFirstPackageWithAKeyHidesTheOthersAndTheBuiltInAsset) {
  Publish("one", {{"a/Motto.txt", "first"}, {"scenes/Camp.xml", "<Scene/>"}});
  Publish("two", {{"b/motto.txt", "second"}});
  Download({"one", "two"});
  EXPECT_THAT(results, ElementsAre(true));
  // The key drops the folder, the case and everything from the first dot:
  // "Elsewhere/MOTTO.old.asset" and "a/Motto.txt" both come down to "motto".
  EXPECT_EQ(Text("Elsewhere/MOTTO.old.asset"), "first");
  EXPECT_EQ(Text("Oath"), "built-in");
  // With false the built-in content is left out, and no package holds an Oath.
  EXPECT_FALSE(assets.LoadAsset<TextAsset>("Oath", false));
  EXPECT_EQ(assets.PackageOfLevel("Camp"), "one");
}

TEST_F(AssetManagerTest, AFailedBatchIsReportedOnceAndKeepsWhatWasFetched) {
  Publish("one", {{"Motto.txt", "first"}});
  Publish("two", {{"Oath.txt", "second"}});
  Publish("three", {{"Vow.txt", "third"}});
  Serve("two", codecs::WriteZip({{"Oath.txt", "forged"}}));
  Download({"one", "two", "three"});
  EXPECT_THAT(results, ElementsAre(false));
  // "one" was kept, the refused "two" leaves the built-in Oath in place, and "three" gives nothing
  // although its own bytes match the manifest.
  EXPECT_EQ(Text("Motto") + Text("Oath") + Text("Vow"), "firstbuilt-innone");
}

TEST_F(AssetManagerTest, AManifestThatNeverComesIsAskedForTwiceMoreAndThenGoneWithout) {
  const BriefReplyPatience stalled;
  Publish("one", {{"Motto.txt", "first"}});
  // Lets the given number of manifest requests go unanswered. Each costs one silence timeout, so
  // initialisation must still be pending a second before the last one runs out, and finish soon
  // after.
  const auto initialise = [&](int stalls) {
    host->server.Stall("AssetBundle/9007/Android/Android", stalls);
    initialised = false;
    assets.InitAssetBundle({}, [this] { initialised = true; });
    StepSeconds(PackageFetch::kSilenceTimeout * stalls - 1);
    EXPECT_FALSE(initialised);
    EXPECT_TRUE(StepUntil([&] { return initialised; }, PackageFetch::kSilenceTimeout + 2));
  };
  // Three stalls use up the first request and both repeats, so initialisation ends without a
  // manifest; with two, the third request is answered.
  initialise(3);
  EXPECT_FALSE(assets.Loader().Manifest());
  initialise(2);
  ASSERT_TRUE(assets.Loader().Manifest());
  EXPECT_EQ(assets.Loader().Manifest()->packages.size(), 1U);
}

TEST_F(AssetManagerTest, APackageThatLacksItsDependencyGivesNothing) {
  Publish("base", {{"Vow.txt", "base"}});
  Publish("one", {{"Motto.txt", "first"}}, {"base"});
  Download({"one"});
  ExpectedError error("base");
  EXPECT_EQ(Text("Motto"), "none");
  // With the dependency absent there is nothing to wait for, so the request is done on return.
  EXPECT_TRUE(assets.LoadAssetAsync("Motto", typeid(TextAsset))->IsDone());
}

TEST_F(AssetManagerTest, OnlyTheFirstAsynchronousLoadOfAPathTakesTime) {
  int loaded = 0;
  const auto load = [&] {
    return assets.LoadAssetAsync("texts/Oath", typeid(TextAsset), {},
                                 [&](const AnyAsset& asset) { loaded += !!asset; });
  };
  EXPECT_FALSE(load()->IsDone());
  ASSERT_TRUE(StepUntil([&] { return loaded == 1; }));
  // No frame passes between this load and the next check, so its callback has run before the call
  // returns.
  EXPECT_TRUE(load()->IsDone());
  EXPECT_EQ(loaded, 2);
}

TEST_F(AssetManagerTest, ASinglePackageIsSavedOnlyIfItIsGenuineAndStaysInItsFolder) {
  Publish("one", {{"Motto.txt", "first"}});
  FetchManifest();
  assets.DownLoadAssetBundleFromServer("one");
  ASSERT_TRUE(StepUntil([&] { return results.size() == 1; }));
  // The manifest fetched earlier still holds the digest of the first zip, so these bytes are
  // refused and the saved copy stays readable.
  Serve("one", codecs::WriteZip({{"Motto.txt", "forged"}}));
  assets.DownLoadAssetBundleFromServer("one");
  ASSERT_TRUE(StepUntil([&] { return results.size() == 2; }));
  EXPECT_THAT(results, ElementsAre(true, false));
  EXPECT_EQ(assets.LoadAssetFromLocalAssetBundle("one", "Motto", true).As<TextAsset>()->text, "first");

  ExpectedError error("leads out of its folder");
  EXPECT_FALSE(assets.SaveAsset2LocalFile(AssetManager::AssetBundleSavePath(), "../escape", "x"));
}

}  // namespace
}  // namespace tavu
