#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "shell/notify_mgr.h"
#include "tests/support/engine/expected_error.h"
#include "tests/support/engine/frames.h"
#include "tools/testmode/selftests/event_groups.h"
#include "tools/testmode/selftests/self_tests.h"

namespace tavu {
namespace {

Handle<MessagerTest> StartMessagerTest() {
  const Handle<SceneObject> object = SceneObject::Create("MessagerTest");
  const Handle<MessagerTest> test = object->AddComponent<MessagerTest>();
  StepFrames(2);
  return test;
}

TEST(EventMgr, FindsTheConfiguredGroupsByNameAndNothingElse) {
  EventMgr::instance().Init();
  const Ref<EventGroup> second = EventMgr::instance()["group_2"];
  ASSERT_TRUE(second);
  ASSERT_EQ(second->nameList.size(), 2u);
  EXPECT_EQ(second->nameList[1].eventName, "event_2_2");
  EXPECT_FALSE(EventMgr::instance()["group_3"]);
  EXPECT_FALSE(EventMgr::instance()[""]);
}

TEST(MessagerTest, AHealthyBusHearsEachEventOnceAndKeepsNoListener) {
  const int before = Messenger::ListenerCount();
  const Handle<MessagerTest> test = StartMessagerTest();
  ASSERT_TRUE(test);
  EXPECT_TRUE(test->hasCalled);
  EXPECT_EQ(Messenger::ListenerCount(), before);
  test->hasCalled = false;
  NotifyMgr::Broadcast(BusEvent<>{"event_1_1"});
  EXPECT_FALSE(test->hasCalled);
}

TEST(MessagerTest, ABusThatDropsBroadcastsIsReportedOnceForEachEvent) {
  NotifyMgr::SetTestMode(true);
  const ExpectedError notCalled("Unit test failure - event handler appears to have not been called.");
  StartMessagerTest();
  EXPECT_EQ(notCalled.Count(), 3);
  NotifyMgr::SetTestMode(false);
}

TEST(MessagerTest, AWrongFloatIsReported) {
  const Handle<MessagerTest> test = StartMessagerTest();
  const ExpectedError wrong("Unit test failure - wrong value on float argument");
  test->TestEventCallFloat(2);
  EXPECT_EQ(wrong.Count(), 1);
}

}  // namespace
}  // namespace tavu
