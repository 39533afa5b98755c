/*
 * Checks weak handles to tracked objects, and signals whose listeners are bound to such objects.
 * Both depend on noticing that a receiver is gone: a handle then reads as empty, and a signal
 * skips the listener. The last test changes and destroys a signal while it is being raised.
 */
#include "engine/core/signal.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/support/engine/expected_error.h"

namespace tavu {
namespace {

// The using lines let the tests call these two members of Tracked directly.
struct Counter : Tracked {
  using Tracked::ExpireHandles;
  using Tracked::Retire;
  void Add(int amount) { total += amount; }
  void Tick() { ++total; }
  int total = 0;
};

TEST(Handle, ReadsAsEmptyOnceItsObjectIsGoneEvenIfTheSlotIsReused) {
  auto first = std::make_unique<Counter>();
  const Handle<Counter> handle = first.get();
  EXPECT_EQ(handle.Get(), first.get());
  first.reset();
  // This object may take over the slot that first has just left, and the old handle must not come
  // alive with it.
  Counter second;
  const Handle<Counter> reused = &second;
  EXPECT_FALSE(handle);
  EXPECT_TRUE(reused);

  const ExpectedError error("Empty reference");
  EXPECT_FALSE(Guarded("test", [&] { handle->Tick(); }));
}

TEST(Handle, AnExpiredObjectGetsNewHandlesButARetiredOneDoesNot) {
  Counter counter;
  const Handle<Counter> before = &counter;
  counter.ExpireHandles();
  EXPECT_FALSE(before);
  EXPECT_TRUE(Handle(&counter));
  counter.Retire();
  EXPECT_FALSE(Handle(&counter));
}

TEST(Signal, RemovesOneListenerByReceiverAndHandler) {
  Signal<int> signal;
  Counter a, b;
  signal.Add(&a, &Counter::Add);
  signal.Add(&a, &Counter::Add);
  signal.Add(&a, &Counter::Tick);
  signal.Add(&b, &Counter::Add);
  signal.Remove(&a, &Counter::Add);
  signal.Raise(10);
  // One of the two equal Add listeners is left, so a gets 10 from it and 1 from Tick.
  EXPECT_EQ(a.total, 11);
  EXPECT_EQ(b.total, 10);
}

TEST(Signal, RaisesOverASnapshotButSkipsDeadReceivers) {
  auto signal = std::make_unique<Signal<>>();
  auto destroyed = std::make_unique<Counter>();
  Counter removed, added;
  // Runs first and upsets the raise under way: removed is still called from the snapshot, added is
  // not, and the signal itself is gone before the raise ends.
  signal->Add([&] {
    signal->Remove(&removed, &Counter::Tick);
    signal->Add(&added, &Counter::Tick);
    destroyed.reset();
    signal.reset();
  });
  // The receiver only ties the lambda to its lifetime; since it is dead by then, the lambda must
  // not run.
  signal->Add(destroyed.get(), [] { FAIL(); });
  signal->Add(&removed, &Counter::Tick);
  signal->Raise();
  EXPECT_EQ(removed.total, 1);
  EXPECT_EQ(added.total, 0);
}

}  // namespace
}  // namespace tavu
