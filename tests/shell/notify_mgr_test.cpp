/*
 * Checks the message bus through its two faces: Messenger, with events named by text, and
 * NotifyMgr, with declared events that carry their argument types. Both work on the same
 * listeners, so a Clear or the test mode of one shows in the other. Listeners append what they
 * receive to a list or string, which gives both the calls and their order.
 */
#include "shell/notify_mgr.h"

#include <gmock/gmock.h>

#include "engine/core/log.h"

namespace tavu {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

enum class Mode { Arena = 2 };

// A receiver whose lifetime the bus can follow. Ring takes no value and records -1, to tell its
// calls from those of Hear.
struct Ear : Tracked {
  void Hear(int value) { heard.push_back(value); }
  void Ring() { heard.push_back(-1); }
  std::vector<int> heard;
};

TEST(NotifyMgr, LiteralsEnumeratorsAndDoublesReachTheirListeners) {
  std::string heard;
  Messenger::AddListener("e", [&](const std::string& text, int mode, float rate) {
    heard += text + std::to_string(mode) + (rate == 0.5f ? "!" : "?");
  });
  Messenger::AddListener("e", [&](std::string_view text, Mode mode, double) {
    if (mode == Mode::Arena) heard += text;
  });
  // The literal arrives as a string and as a view, the enumerator as 2 or as itself, and the
  // double as a float or unchanged.
  Messenger::Broadcast("e", "go", Mode::Arena, 0.5);
  EXPECT_EQ(heard, "go2!go");
}

template <class Event, class... Values>
concept Sends = requires(Event event, Values... values) { NotifyMgr::Broadcast(event, values...); };

TEST(NotifyMgr, DeclaredEventsReachHandlersOfEitherFormAndThoseWithout) {
  constexpr BusEvent<Mode, int> kPicked{"picked"};
  static_assert(!Sends<decltype(kPicked), Mode>, "An argument short fails to build");
  std::vector<std::string> heard;
  Ear ear;
  NotifyMgr::AddListener(kPicked, [&](Mode mode, int n) { heard.push_back(fmt::format("enum {} {}", int(mode), n)); });
  NotifyMgr::AddListener(kPicked, [&](int mode, int n) { heard.push_back(fmt::format("int {} {}", mode, n)); });
  // Ring takes neither of the event's values and is called without them.
  NotifyMgr::AddListener(kPicked, &ear, &Ear::Ring);
  NotifyMgr::Broadcast(kPicked, Mode::Arena, 3);
  // A name made at run time is the same event.
  NotifyMgr::Broadcast(BusEvent<int, int>{std::string("pick") + "ed"}, 2, 4);
  NotifyMgr::RemoveListener(kPicked, &ear, &Ear::Ring);
  NotifyMgr::SetTestMode(true);
  // Test mode drops this broadcast, so no 5 is heard; the 6 sent after it arrives again.
  NotifyMgr::Broadcast(kPicked, Mode::Arena, 5);
  NotifyMgr::SetTestMode(false);
  NotifyMgr::Broadcast(kPicked, Mode::Arena, 6);
  EXPECT_THAT(heard, ElementsAre("enum 2 3", "int 2 3", "enum 2 4", "int 2 4", "enum 2 6", "int 2 6"));
  EXPECT_THAT(ear.heard, ElementsAre(-1, -1));
}

TEST(NotifyMgr, AddsTwiceRemovesOnceAndForgetsTheEventWithItsLastListener) {
  Ear ear, stranger;
  Messenger::AddListener("e", &ear, &Ear::Hear);
  Messenger::SetListening(true, "e", &ear, &Ear::Hear);
  Messenger::Broadcast("e", 1);
  // The receiver has to match as well as the method, so this takes nothing away.
  Messenger::RemoveListener("e", &stranger, &Ear::Hear);
  Messenger::SetListening(false, "e", &ear, &Ear::Hear);
  Messenger::Broadcast("e", 2);
  Messenger::RemoveListener("e", &ear, &Ear::Hear);
  Messenger::Broadcast("e", 3);
  // Two registrations hear the 1, the one left hears the 2, and nobody hears the 3.
  EXPECT_THAT(ear.heard, ElementsAre(1, 1, 2));
  EXPECT_THAT([&] { Messenger::RemoveListener("e", &ear, &Ear::Hear); },
              ThrowsMessage<ListenerException>(HasSubstr("doesn't know about this event type")));
}

// A broadcast of another signature, of whatever arity, reaches nobody and is told only as information.
TEST(NotifyMgr, OtherSignaturesAreRefused) {
  Ear ear;
  // Ring has no parameter to deduce from, so the signature is named here. The event then keeps it,
  // and the two calls below are refused for lacking the int.
  Messenger::AddListener<int>("e", &ear, &Ear::Ring);
  EXPECT_THROW(Messenger::AddListener("e", &ear, &Ear::Ring), ListenerException);
  EXPECT_THROW(Messenger::RemoveListener("e", &ear, &Ear::Ring), ListenerException);
  std::vector<LogSeverity> told;
  const int observer = AddLogObserver([&](LogSeverity severity, std::string_view line) {
    if (line.find("Messenger GetInvocationList error") != std::string_view::npos) told.push_back(severity);
  });
  Messenger::Broadcast("e");
  Messenger::Broadcast("e", 1.5f);
  Messenger::Broadcast("e", 7);
  // The observer refers to a local list, so it must be gone before that list is.
  RemoveLogObserver(observer);
  EXPECT_THAT(ear.heard, ElementsAre(-1));
  EXPECT_THAT(told, ElementsAre(LogSeverity::Info, LogSeverity::Info));
}

TEST(NotifyMgr, BroadcastsOverASnapshotButSkipsDeadReceivers) {
  Ear removed, added;
  auto doomed = std::make_unique<Ear>();
  // Runs first and changes everything in mid-broadcast. The snapshot still calls "removed" after
  // the Clear, passes over the destroyed receiver, and leaves "added" to wait for the next
  // broadcast.
  Messenger::AddListener("e", [&](int) {
    doomed.reset();
    NotifyMgr::Clear();
    Messenger::AddListener("e", &added, &Ear::Hear);
  });
  // The pointer only ties the lambda to the receiver's life; being called at all would fail the
  // test.
  Messenger::AddListener("e", doomed.get(), [](int) { FAIL(); });
  Messenger::AddListener("e", &removed, &Ear::Hear);
  Messenger::Broadcast("e", 1);
  Messenger::Broadcast("e", 2);
  EXPECT_THAT(removed.heard, ElementsAre(1));
  EXPECT_THAT(added.heard, ElementsAre(2));
}

// Those before it have heard the event and those after it don't; the broadcaster sees the fault.
TEST(NotifyMgr, AListenersExceptionEndsTheBroadcast) {
  std::vector<int> heard;
  Messenger::AddListener("e", [&](int value) { heard.push_back(value); });
  Messenger::AddListener("e", [](int) { throw std::runtime_error("broken"); });
  Messenger::AddListener("e", [&](int value) { heard.push_back(-value); });
  EXPECT_THROW(Messenger::Broadcast("e", 1), std::runtime_error);
  EXPECT_THAT(heard, ElementsAre(1));
}

TEST(NotifyMgr, CollectsResultsInOrderUnlessInTestMode) {
  Messenger::AddListener("e", [](int value) { return value + 1; });
  Messenger::AddListener("e", [](int value) { return value * 10; });
  std::vector<int> results;
  // Each listener gets the original 4, not the result before it: 4 + 1 = 5 and 4 * 10 = 40.
  NotifyMgr::Collect<int>("e", [&](int result) { results.push_back(result); }, 4);
  NotifyMgr::SetTestMode(true);
  NotifyMgr::Collect<int>("e", [&](int result) { results.push_back(result); }, 5);
  EXPECT_THAT(results, ElementsAre(5, 40));
}

}  // namespace
}  // namespace tavu
