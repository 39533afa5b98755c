/*
 * Runs the event bus through one round as the component starts: subscribe, broadcast, unsubscribe.
 * Event names come from the EventMgr table, so its Init has to come first. Broadcasts and handlers
 * share hasCalled: it is cleared before each broadcast, set by the handler and read straight
 * after, which counts on the bus calling handlers within Broadcast. Failures are logged as errors
 * and don't stop the round.
 */
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "shell/notify_mgr.h"
#include "tools/testmode/selftests/event_groups.h"
#include "tools/testmode/selftests/self_tests.h"

namespace tavu {
namespace {

constexpr std::string_view kNotCalled = "Unit test failure - event handler appears to have not been called.";

/// The name of an event of a group, looked up at the moment of use; empty if there is none.
std::string EventOf(const std::string& group, std::size_t position) {
  // Positions count from 0: ("group_2", 0) gives "event_2_1", and position 2 of either group is
  // past its end.
  const Ref<EventGroup> found = EventMgr::instance()[group];
  return found && position < found->nameList.size() ? found->nameList[position].eventName : "";
}

}  // namespace

TAVU_REFLECT(MessagerTest, Component);

void MessagerTest::OnStarted() {
  EventMgr::instance().Init();
  AddListener();
  BroadcastMsg();
  Removelistener();
}

void MessagerTest::AddListener() {
  // The event's types match the handler's parameters: none here, then a float, then an int with a
  // float.
  NotifyMgr::AddListener(BusEvent<>{EventOf("group_1", 0)}, this, &MessagerTest::TestEventCall);
  NotifyMgr::AddListener(BusEvent<float>{EventOf("group_1", 1)}, this, &MessagerTest::TestEventCallFloat);
  NotifyMgr::AddListener(BusEvent<int, float>{EventOf("group_2", 0)}, this, &MessagerTest::TestEventCallIntFloat);
}

void MessagerTest::BroadcastMsg() {
  hasCalled = false;
  NotifyMgr::Broadcast(BusEvent<>{EventOf("group_1", 0)});
  if (!hasCalled) LogError("{}", kNotCalled);

  hasCalled = false;
  NotifyMgr::Broadcast(BusEvent<float>{EventOf("group_1", 1)}, 1.0f);
  if (!hasCalled) LogError("{}", kNotCalled);

  hasCalled = false;
  NotifyMgr::Broadcast(BusEvent<int, float>{EventOf("group_2", 0)}, 1, 1.0f);
  if (!hasCalled) LogError("{}", kNotCalled);
}

void MessagerTest::Removelistener() {
  // Names the same events, object and handlers as AddListener, so that no subscription is left
  // behind.
  NotifyMgr::RemoveListener(BusEvent<>{EventOf("group_1", 0)}, this, &MessagerTest::TestEventCall);
  NotifyMgr::RemoveListener(BusEvent<float>{EventOf("group_1", 1)}, this, &MessagerTest::TestEventCallFloat);
  NotifyMgr::RemoveListener(BusEvent<int, float>{EventOf("group_2", 0)}, this, &MessagerTest::TestEventCallIntFloat);
}

void MessagerTest::TestEventCall() {
  hasCalled = true;
  LogInfo("get the register event call");
}

void MessagerTest::TestEventCallFloat(float value) {
  hasCalled = true;
  LogInfo("get the event call value: {}", FormatNumber(value, "f2"));
  // Comparing exactly works because a float holds 1 without rounding.
  if (value != 1) LogError("Unit test failure - wrong value on float argument");
}

void MessagerTest::TestEventCallIntFloat(int intvalue, float floatvalue) {
  hasCalled = true;
  LogInfo("get the event call value: {} - {}", intvalue, FormatNumber(floatvalue, "f2"));
}

}  // namespace tavu
