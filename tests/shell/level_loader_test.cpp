/*
 * Loads two small scenes through the shared LevelLoader and traces which callbacks run, then
 * unloads one.
 */
#include "shell/level_loader.h"

#include <gmock/gmock.h>

#include "tests/support/engine/frames.h"
#include "tests/support/engine/temp_content.h"

namespace tavu {
namespace {

TEST(LevelLoader, EachLoadCallsOnlyItsOwnCallbacks) {
  const TempContent content{{"scenes/A.xml", "<Scene/>"}, {"scenes/B.xml", "<Scene/>"}};
  LevelLoader& loader = LevelLoader::Instance();
  std::string trace;
  float lastProgress = 0;
  loader.OnLoadComplete.Add([&](const LevelLoadEventArgs& level) { trace += level.Name; });
  loader.OnUnloadBegin.Add([&] { trace += '<'; });
  loader.OnUnloadScene.Add([&] { trace += '>'; });

  loader.LoadLevelAsync(
      "A", [&](const auto& step) { lastProgress = step.Progress; }, [&](const auto&) { trace += '1'; });
  StepFrames();
  // Asked for while A is still loading; each completion still reaches its own callback alone.
  loader.LoadLevelAsync("B", {}, [&](const auto&) { trace += '2'; });
  StepSeconds(1);
  // A is loaded already, so neither '3' nor a second completion event follows.
  loader.LoadLevelAsync("A", {}, [&](const auto&) { trace += '3'; });
  StepSeconds(1);
  EXPECT_EQ(trace, "A1B2");
  EXPECT_EQ(lastProgress, 0.9f);

  loader.Release();
  loader.UnloadLevel("A");
  // The begin event is raised within the call itself, the end event only some frames later.
  EXPECT_EQ(trace, "A1B2<");
  StepFrames(3);
  EXPECT_EQ(trace, "A1B2<>");
  EXPECT_FALSE(loader.IsSceneLoaded("A"));
}

}  // namespace
}  // namespace tavu
