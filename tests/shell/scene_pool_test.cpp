/*
 * Takes objects from the pools, hands them back and releases them, checking handles, paths and
 * pool sizes. All but the last test build on a content folder whose one prefab is Spark. The
 * pools, AutoGrow and the deployment are program-wide, and tests leave them changed, relying on
 * the shell reset to restore them before the next test.
 */
#include "shell/scene_pool.h"

#include <gmock/gmock.h>

#include "shell/deployment.h"
#include "tests/support/engine/expected_error.h"
#include "tests/support/engine/frames.h"
#include "tests/support/engine/temp_content.h"

namespace tavu::ScenePool {
namespace {

class ScenePoolTest : public testing::Test {
  TempContent content_{{"prefabs/Spark.xml", "<Object/>"}};
};

TEST_F(ScenePoolTest, ReusesReturnedObjectsAndGrowsOnlyIfAllowed) {
  const Handle<SceneObject> first = GetPooledObject("Spark");
  EXPECT_NE(GetPooledObject("Spark"), first);
  AutoGrow = false;
  EXPECT_FALSE(GetPooledObject("Spark"));
  // Detached first, so the path check below proves that the return puts the object back under its
  // pool's root.
  first->SetParent({});
  EXPECT_TRUE(ReturnObjectToPool(first));
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_EQ(first->Path(), "PoolRoot/Spark/Spark");
  EXPECT_EQ(GetPooledObject(LoadObject("Spark")), first);
  // The pool already holds two objects, so a size of 5 shows that the count is a total; five more
  // would give 7.
  CreatePool("Spark", 5);
  EXPECT_EQ(GetPooledObjects("Spark").size(), 5u);
}

TEST_F(ScenePoolTest, BadRequestsGiveNothing) {
  // These must outlive the calls below, since each one fails the test on destruction if no logged
  // error contained its text.
  ExpectedError noName("object Name is null"), noPool("Get object error!"), noSize("Get Pooled Object fail!");
  EXPECT_FALSE(GetPooledObject(""));
  EXPECT_FALSE(GetPooledObject("Spark", 0));
  EXPECT_FALSE(GetPooledObject(LoadObject("Spark"), 0));
  EXPECT_FALSE(GetPooledObject("Missing"));
  const Handle<SceneObject> stray = SceneObject::Create();
  // No pool made this object, so the return is refused and the object is destroyed rather than
  // kept.
  EXPECT_FALSE(ReturnObjectToPool(stray));
  EXPECT_TRUE(stray->IsBeingDestroyed());
}

TEST_F(ScenePoolTest, ADelayedReturnSparesTheObjectsNextUse) {
  const Handle<SceneObject> object = GetPooledObject("Spark");
  ReturnObjectToPool(object, 0.5f);
  ReturnObjectToPool(object);
  ASSERT_EQ(GetPooledObject("Spark"), object);
  // At 0.7 s the first return's 0.5 s have passed, yet the object must stay active, as that return
  // belonged to an earlier use. At 1.1 s this one is due.
  ReturnObjectToPool(object, 1);
  StepSeconds(0.7f);
  EXPECT_TRUE(object->ActiveSelf());
  StepSeconds(0.4f);
  EXPECT_FALSE(object->ActiveSelf());
}

TEST_F(ScenePoolTest, FillsOneObjectAFrameAndAnswersEveryAsynchronousGet) {
  std::vector<Handle<SceneObject>> delivered;
  const Callback deliver = [&](Handle<SceneObject> object) { delivered.push_back(object); };
  // The pool is named after the last part of the path, so effects/Spark fills the pool Spark.
  const Ref<PoolLoadOp> fill = GetPooledObjectAsync("effects/Spark", 2, deliver);
  ASSERT_TRUE(StepUntil([&] { return !delivered.empty(); }));
  EXPECT_EQ(GetPooledObjects("Spark").size(), 1u);
  ASSERT_TRUE(StepUntil([&] { return fill->IsDone(); }));
  // One object is already delivered, so three more answers make four. The two Spark requests find
  // one idle object and add one, hence three in the pool; the failed request is still answered,
  // with an empty handle.
  for (const char* name : {"Spark", "Spark", "Missing"}) GetPooledObjectAsync(name, 1, deliver);
  ASSERT_TRUE(StepUntil([&] { return delivered.size() == 4; }));
  EXPECT_FALSE(delivered.back());
  EXPECT_EQ(GetPooledObjects("Spark").size(), 3u);
  for (const auto& pooled : GetPooledObjects("Spark")) EXPECT_TRUE(pooled->IsActive());
}

TEST_F(ScenePoolTest, ReleasingKeepsWhatIsInUseAndALostRootIsMadeAgain) {
  const Handle<SceneObject> used = GetPooledObject("Spark", 3);
  ReleasePool("Spark");
  StepFrames();
  EXPECT_EQ(GetRootTransform("Spark")->ChildCount(), 1);
  used->Root().DestroyNow();
  const Handle<SceneObject> next = GetPooledObject("Spark");
  EXPECT_EQ(next->Path(), "PoolRoot/Spark/Spark");
  ClearAll();
  StepFrames();
  // False only if both hold: the handle has gone empty and the pool no longer exists.
  EXPECT_FALSE(next || HasPool("Spark"));
}

TEST(ScenePool, OnlyAnEnglishBuildFallsBackOnTheEnglishPool) {
  AddPooledObject(*SceneObject::Create("Sign"), "Sign_eng", false);
  EXPECT_EQ(GetPooledObjects("Sign").size(), 1u);
  // With the language changed, the same lookup no longer reaches Sign_eng, and there is no pool
  // called plain Sign.
  Deployment::Current().distribution.languageType = NqLanguageType::JPN;
  EXPECT_TRUE(GetPooledObjects("Sign").empty());
}

}  // namespace
}  // namespace tavu::ScenePool
