/*
 * Broadcasts one event to a single listener, timing each broadcast and failing the run if even one
 * of them allocates memory.
 */
#include <benchmark/benchmark.h>

#include "bench/stage.h"
#include "shell/notify_mgr.h"
#include "tests/support/allocation_count.h"

namespace tavu {
namespace {

struct Counter : Tracked {
  void Add(int amount) { total += amount; }
  long total = 0;
};

void BroadcastToOneListener(benchmark::State& state) {
  bench::Claim("notify");
  constexpr BusEvent<int> kEvent{"Server_AnOperationWithALongName"};
  Counter counter;
  NotifyMgr::AddListener(kEvent, &counter, &Counter::Add);
  // Read after the listener is added, so what registering allocates isn't counted.
  const long before = ThreadAllocations();
  for (auto _ : state) NotifyMgr::Broadcast(kEvent, 1);
  const long made = ThreadAllocations() - before;
  state.counters["allocations"] = static_cast<double>(made);
  if (made > 0) state.SkipWithError("A broadcast allocated memory");
  // The counter is a local, so it is taken off before it goes out of scope.
  NotifyMgr::RemoveListeners(&counter);
}
BENCHMARK(BroadcastToOneListener);

}  // namespace
}  // namespace tavu
