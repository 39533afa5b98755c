/*
 * Looks up assets by loose names in a temporary content folder, then follows one asset through
 * loading, sharing, unloading and failing. The second test registers its own loader for int and
 * counts how often it decodes.
 */
#include "engine/assets/assets.h"

#include <gmock/gmock.h>

#include "tests/support/engine/expected_error.h"
#include "tests/support/engine/frames.h"
#include "tests/support/engine/temp_content.h"

namespace tavu {
namespace {

TEST(Assets, NamesFindTheClosestFile) {
  const TempContent content{{"Notes.txt", "top"},       {"a/b/Notes.txt", "deep"}, {"c/Notes.txt", "c text"},
                            {"c/Notes.json", "c json"}, {"fx.hit.txt", "dotted"},  {"../secret.txt", "outside"}};
  // Folder and extension are hints: "z/Notes.asset" matches neither and falls back to the top
  // file, while a matching extension chooses between the two files in c. In "fx.hit" the dot
  // belongs to the name.
  const std::pair<const char*, const char*> cases[] = {
      {"notes", "top"},         {"B/NOTES", "deep"},  {"c/Notes.txt", "c text"}, {"c/notes.json", "c json"},
      {"z/Notes.asset", "top"}, {"fx.hit", "dotted"}, {"../secret.txt", "none"}, {"", "none"},
  };
  for (const auto& [name, text] : cases) {
    const Ref<TextAsset> asset = Assets::Load<TextAsset>(name);
    EXPECT_EQ(asset ? asset->text : "none", text) << name;
  }
  EXPECT_THAT(Assets::List("c/*.txt"), testing::ElementsAre("c/Notes.txt"));
}

TEST(Assets, LoadsAreSharedWhileHeldAndFailuresAreReportedOnce) {
  const TempContent content{{"one.number", "1"}, {"bad.number", "x"}};
  int decoded = 0;
  Assets::RegisterLoader<int>({"*.number"}, [&](const AssetFile& file) {
    ++decoded;
    return MakeRef<int>(std::stoi(file.bytes));
  });
  Assets::RegisterProvider<int>([](std::string_view name) { return name == "zero" ? MakeRef<int>(0) : nullptr; });
  {
    const Ref<AssetRequest> request = Assets::LoadAsync("one");
    const Ref<AssetRequest> provided = Assets::LoadAsync("zero", typeid(int));
    const Ref<int> one = Assets::Load<int>("one");
    // The file has already been decoded by the direct load, but a request completes only with a
    // frame. It then yields the same object.
    EXPECT_FALSE(request->IsDone());
    StepFrames();
    EXPECT_EQ(request->Result().As<int>(), one);
    EXPECT_FALSE(request->Result().As<TextAsset>());
    EXPECT_EQ(*provided->Result().As<int>(), 0);
    Assets::UnloadUnused();
    EXPECT_EQ(Assets::Load<int>("one"), one);
  }
  // All references ended with the block, so now the asset is dropped and the next load decodes a
  // second time.
  Assets::UnloadUnused();
  EXPECT_EQ(*Assets::Load<int>("one"), 1);
  EXPECT_EQ(decoded, 2);

  const ExpectedError error("bad.number");
  // The second load runs only because the first gave null; together they report one error.
  EXPECT_FALSE(Assets::Load<int>("bad") || Assets::Load<int>("bad"));
  EXPECT_EQ(error.Count(), 1);
}

}  // namespace
}  // namespace tavu
