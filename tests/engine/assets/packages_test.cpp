/*
 * Publishes zip packages on a local file server and fetches them through a PackageLoader, as a
 * game would get its downloads. The manifest has to be loaded first, since it holds the hashes and
 * dependencies that the fetches and lookups go by.
 */
#include "engine/assets/packages.h"

#include <gmock/gmock.h>

#include "engine/device/zip.h"
#include "engine/scene/prefab.h"
#include "tests/support/engine/file_server.h"
#include "tests/support/engine/frames.h"
#include "tests/support/engine/temp_content.h"

namespace tavu {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Packages : public testing::Test {
 protected:
  void SetUp() override { loader_.SetSourceUrl(server_.Url()); }

  // Replaces any entry of the same name with the new hash and size, then initializes the loader
  // again, because it would otherwise go on using the previous manifest.
  void Publish(const std::string& name, const std::vector<codecs::ZipEntry>& entries,
               std::vector<std::string> dependencies = {}) {
    const std::string zip = codecs::WriteZip(entries);
    std::erase_if(manifest_.packages, [&](const auto& entry) { return entry.name == name; });
    manifest_.packages.push_back({name, codecs::Md5Hex(zip), std::ssize(zip), std::move(dependencies)});
    server_.Put("Android/" + name, zip);
    server_.Put("Android/Android", manifest_.ToPackage());
    ASSERT_EQ(Finish(loader_.Initialize())->error, "");
  }

  // Fetches advance only with frames, so this steps until the fetch is done; the caller checks its
  // error.
  static Ref<PackageFetch> Finish(Ref<PackageFetch> fetch) {
    EXPECT_TRUE(StepUntil([&] { return fetch->IsDone(); }));
    return fetch;
  }

  TempContent content_{{"prefabs/Boots.xml", "<Object/>"}, {"prefabs/Sword.xml", "<Object tag='built-in'/>"}};
  FileServer server_;
  PackageManifest manifest_;
  PackageLoader loader_;
};

TEST_F(Packages, AssetsReachIntoDependenciesBeforeTheBuiltInOnes) {
  Publish("arms", {{"prefabs/Sword.xml", "<Object tag='packed'/>"}});
  Publish("heroes",
          {{"prefabs/Hero.xml", "<Object><Object prefab='Sword'/><Object prefab='Boots'/></Object>"},
           {"scenes/Camp.xml", "<Scene/>"}},
          {"arms"});

  std::string error;
  loader_.AddLoaded("heroes", Finish(loader_.Fetch("heroes"))->package);
  // A package counts as loaded only once its dependencies are. Until arms is added the result is
  // null, and the error names what is needed.
  EXPECT_FALSE(loader_.GetLoaded("heroes", error));
  EXPECT_THAT(error, HasSubstr("needs arms"));

  loader_.AddLoaded("arms", Finish(loader_.Fetch("arms"))->package);
  const Ref<AssetPackage> heroes = loader_.GetLoaded("heroes", error);
  // Asset names come back in lower case, while scene paths are listed apart and keep their case.
  EXPECT_THAT(heroes->AssetNames(), ElementsAre("prefabs/hero.xml"));
  EXPECT_THAT(heroes->ScenePaths(), ElementsAre("scenes/Camp.xml"));
  const Handle<SceneObject> hero = heroes->Load("hero").As<Prefab>()->Root();
  // Sword exists both in arms and among the built-in files, and the packed one wins. Boots is only
  // built in and is still found.
  EXPECT_EQ(hero->FindChild("Sword")->Tag(), "packed");
  EXPECT_TRUE(hero->FindChild("Boots"));
}

TEST_F(Packages, TheCacheServesOneHashAndTakesNoDamagedDownload) {
  Publish("texts", {{"a.txt", "old"}});
  EXPECT_FALSE(loader_.IsCached("texts"));
  Finish(loader_.Fetch("texts"));
  // The server now holds an empty file, so the second fetch can only succeed from the cache.
  server_.Put("Android/texts", "");
  EXPECT_EQ(Finish(loader_.Fetch("texts"))->package->Read("a")->bytes, "old");

  Publish("texts", {{"a.txt", "new"}});
  // These bytes don't match the hash in the manifest, so the fetch fails and nothing is cached.
  // The old copy doesn't count as cached either, since the manifest now asks for another hash.
  server_.Put("Android/texts", codecs::WriteZip({{"a.txt", "forged"}}));
  EXPECT_THAT(Finish(loader_.Fetch("texts"))->error, HasSubstr("damaged"));
  EXPECT_FALSE(loader_.IsCached("texts"));
}

TEST_F(Packages, AMissingOrMalformedManifestEndsWithAnError) {
  EXPECT_NE(Finish(loader_.Initialize())->error, "");
  server_.Put("Android/Android", codecs::WriteZip({{"manifest.json", "{"}}));
  EXPECT_THAT(Finish(loader_.Initialize())->error, HasSubstr("malformed"));
  EXPECT_FALSE(loader_.Manifest());
  // Without a manifest a fetch still finishes, with an error, so code waiting on IsDone doesn't
  // hang.
  EXPECT_NE(Finish(loader_.Fetch("texts"))->error, "");
}

}  // namespace
}  // namespace tavu
