/*
 * Exercises the in-game self tests: the configured event groups, the message bus check and the
 * chat demo. The bus check runs when its component starts, so a test arranges the bus and its
 * error watcher first and then creates the object. The chat demo talks to a practice server over a
 * socket, and its traffic is judged by the log lines it leaves.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scope_exit.h"
#include "engine/scene/scene_object.h"
#include "server/practice_server.h"
#include "shell/deployment.h"
#include "shell/notify_mgr.h"
#include "tests/support/engine/expected_error.h"
#include "tests/support/engine/frames.h"
#include "tests/support/server/live_server.h"
#include "tools/testmode/selftests/event_groups.h"
#include "tools/testmode/selftests/self_tests.h"

namespace tavu {
namespace {

Handle<MessagerTest> StartMessagerTest() {
  const Handle<SceneObject> object = SceneObject::Create("MessagerTest");
  const Handle<MessagerTest> test = object->AddComponent<MessagerTest>();
  // The frames let the component start and run its check before the caller looks at the result.
  StepFrames(2);
  return test;
}

TEST(EventMgr, FindsTheConfiguredGroupsByNameAndNothingElse) {
  EventMgr::instance().Init();
  const Ref<EventGroup> second = EventMgr::instance()["group_2"];
  ASSERT_TRUE(second);
  ASSERT_EQ(second->nameList.size(), 2u);
  EXPECT_EQ(second->nameList[1].eventName, "event_2_2");
  // An unknown name gives a null reference, and so does an empty one.
  EXPECT_FALSE(EventMgr::instance()["group_3"]);
  EXPECT_FALSE(EventMgr::instance()[""]);
}

TEST(MessagerTest, AHealthyBusHearsEachEventOnceAndKeepsNoListener) {
  // Taken before the component exists and compared afterwards, since other parts may already
  // listen.
  const int before = Messenger::ListenerCount();
  const Handle<MessagerTest> test = StartMessagerTest();
  ASSERT_TRUE(test);
  EXPECT_TRUE(test->hasCalled);
  EXPECT_EQ(Messenger::ListenerCount(), before);
  test->hasCalled = false;
  // With the flag cleared, a broadcast after the check shows that the handler is really gone.
  NotifyMgr::Broadcast(BusEvent<>{"event_1_1"});
  EXPECT_FALSE(test->hasCalled);
}

TEST(MessagerTest, ABusThatDropsBroadcastsIsReportedOnceForEachEvent) {
  // Test mode makes the bus drop broadcasts. It belongs to the whole bus, so it is set before the
  // component starts and cleared at the end.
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

TEST(ChatDemo, AnswersAPingWithOnePongAndOnlyLogsWhatElseComes) {
  LiveServer server;
  // The server's port is known only at run time, so the address is set before the demo opens its
  // socket.
  Deployment::Current().chatDemoUrl = fmt::format("ws://127.0.0.1:{}/", server->Port());
  std::vector<std::string> lines;
  // Declared after the list it writes to, so the observer is removed before the list is destroyed.
  const ScopeExit observing([observer = AddLogObserver([&](LogSeverity, std::string_view line) {
                               lines.emplace_back(line);
                             })] { RemoveLogObserver(observer); });
  // Each refusal in the log stands for one pong that reached the server.
  const auto refusals = [&] {
    return std::ranges::count_if(
        lines, [](const std::string& line) { return line.find("Join a chat room first") != std::string::npos; });
  };
  const Handle<SceneObject> object = SceneObject::Create("ChatDemo");
  const Handle<ChatDemo> demo = object->AddComponent<ChatDemo>();
  StepFrames(1);
  demo->Open();
  ASSERT_TRUE(StepUntil([&] { return demo->wsConnected; }, 5));

  // The pong comes from a socket that hasn't joined a room, which the practice server answers with a refusal.
  demo->OnMessage(R"({"type":"ping"})");
  ASSERT_TRUE(StepUntil([&] { return refusals() > 0; }, 5));
  // Three messages that deserve no pong: another type, text that isn't JSON, and an object without
  // a type.
  for (const char* other : {R"({"type":"say","content":"hello"})", "not a message", R"({"content":"no type"})"}) {
    demo->OnMessage(other);
  }
  // Gives a wrongly sent pong time to be refused, so the count of one below means something.
  StepSeconds(1);
  EXPECT_EQ(refusals(), 1);
  // Whole lines are compared, so the logged JSON text containing "say" isn't counted.
  EXPECT_EQ(std::ranges::count(lines, std::string("say")), 1) << "the type of a message, logged after its text";
  EXPECT_EQ(std::ranges::count(lines, std::string("not a message")), 1);

  demo->Close();
  EXPECT_TRUE(StepUntil([&] { return !demo->wsConnected; }, 5));
}

}  // namespace
}  // namespace tavu
