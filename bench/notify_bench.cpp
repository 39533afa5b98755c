#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

#include "shell/notify_mgr.h"

namespace {

thread_local long allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
  ++allocations;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace tavu {
namespace {

struct Counter : Tracked {
  void Add(int amount) { total += amount; }
  long total = 0;
};

void BroadcastToOneListener(benchmark::State& state) {
  constexpr std::string_view kEvent = "Server_AnOperationWithALongName";
  Counter counter;
  NotifyMgr::AddListener(kEvent, &counter, &Counter::Add);
  const long before = allocations;
  for (auto _ : state) NotifyMgr::Broadcast(kEvent, 1);
  const long made = allocations - before;
  state.counters["allocations"] = static_cast<double>(made);
  if (made > 0) state.SkipWithError("A broadcast allocated memory");
  NotifyMgr::RemoveListeners(&counter);
}
BENCHMARK(BroadcastToOneListener);

}  // namespace
}  // namespace tavu
