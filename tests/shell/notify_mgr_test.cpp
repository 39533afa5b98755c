#include "shell/notify_mgr.h"

#include <gmock/gmock.h>

#include "tests/support/engine/expected_error.h"

namespace tavu {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

enum class Mode { Arena = 2 };

struct Ear : Tracked {
  void Hear(int value) { heard.push_back(value); }
  void Ring() { heard.push_back(-1); }
  std::vector<int> heard;
};

TEST(NotifyMgr, LiteralsEnumeratorsAndDoublesReachTheirListeners) {
  std::string heard;
  NotifyMgr::AddListener("e", [&](const std::string& text, int mode, float rate) {
    heard += text + std::to_string(mode) + (rate == 0.5f ? "!" : "?");
  });
  NotifyMgr::AddListener("e", [&](std::string_view text, Mode mode, double) {
    if (mode == Mode::Arena) heard += text;
  });
  NotifyMgr::Broadcast("e", "go", Mode::Arena, 0.5);
  EXPECT_EQ(heard, "go2!go");
}

TEST(NotifyMgr, AddsTwiceRemovesOnceAndForgetsTheEventWithItsLastListener) {
  Ear ear, stranger;
  NotifyMgr::AddListener("e", &ear, &Ear::Hear);
  NotifyMgr::SetListening(true, "e", &ear, &Ear::Hear);
  NotifyMgr::Broadcast("e", 1);
  NotifyMgr::RemoveListener("e", &stranger, &Ear::Hear);
  NotifyMgr::SetListening(false, "e", &ear, &Ear::Hear);
  NotifyMgr::Broadcast("e", 2);
  NotifyMgr::RemoveListener("e", &ear, &Ear::Hear);
  NotifyMgr::Broadcast("e", 3);
  EXPECT_THAT(ear.heard, ElementsAre(1, 1, 2));
  EXPECT_THAT([&] { NotifyMgr::RemoveListener("e", &ear, &Ear::Hear); },
              ThrowsMessage<ListenerException>(HasSubstr("doesn't know about this event type")));
}

TEST(NotifyMgr, OtherSignaturesAreRefused) {
  Ear ear;
  NotifyMgr::AddListener<int>("e", &ear, &Ear::Ring);
  EXPECT_THROW(NotifyMgr::AddListener("e", &ear, &Ear::Ring), ListenerException);
  EXPECT_THROW(NotifyMgr::RemoveListener("e", &ear, &Ear::Ring), ListenerException);
  NotifyMgr::Broadcast("e");
  ExpectedError error("Messenger GetInvocationList error");
  NotifyMgr::Broadcast("e", 1.5f);
  NotifyMgr::Broadcast("e", 7);
  EXPECT_THAT(ear.heard, ElementsAre(-1));
}

TEST(NotifyMgr, BroadcastsOverASnapshotButSkipsDeadReceivers) {
  Ear removed, added;
  auto doomed = std::make_unique<Ear>();
  NotifyMgr::AddListener("e", [&](int) {
    doomed.reset();
    NotifyMgr::Clear();
    NotifyMgr::AddListener("e", &added, &Ear::Hear);
  });
  NotifyMgr::AddListener("e", doomed.get(), [](int) { FAIL(); });
  NotifyMgr::AddListener("e", &removed, &Ear::Hear);
  NotifyMgr::Broadcast("e", 1);
  NotifyMgr::Broadcast("e", 2);
  EXPECT_THAT(removed.heard, ElementsAre(1));
  EXPECT_THAT(added.heard, ElementsAre(2));
}

// Those before it have heard the event and those after it don't; the broadcaster sees the fault.
TEST(NotifyMgr, AListenersExceptionEndsTheBroadcast) {
  std::vector<int> heard;
  NotifyMgr::AddListener("e", [&](int value) { heard.push_back(value); });
  NotifyMgr::AddListener("e", [](int) { throw std::runtime_error("broken"); });
  NotifyMgr::AddListener("e", [&](int value) { heard.push_back(-value); });
  EXPECT_THROW(NotifyMgr::Broadcast("e", 1), std::runtime_error);
  EXPECT_THAT(heard, ElementsAre(1));
}

TEST(NotifyMgr, CollectsResultsInOrderUnlessInTestMode) {
  NotifyMgr::AddListener("e", [](int value) { return value + 1; });
  NotifyMgr::AddListener("e", [](int value) { return value * 10; });
  std::vector<int> results;
  NotifyMgr::Collect<int>("e", [&](int result) { results.push_back(result); }, 4);
  NotifyMgr::SetTestMode(true);
  NotifyMgr::Collect<int>("e", [&](int result) { results.push_back(result); }, 5);
  EXPECT_THAT(results, ElementsAre(5, 40));
}

}  // namespace
}  // namespace tavu
