/*
 * Measures what one frame of the world costs at 100 and at 10,000 objects, of which exactly 100 do
 * work in both runs, so the difference is the price of the idle ones.
 */
#include <benchmark/benchmark.h>

#include "bench/stage.h"
#include "engine/scene/world.h"

namespace tavu {
namespace {

constexpr int kUpdatingObjects = 100;
constexpr float kFrameSeconds = 1.0f / 60.0f;

class Idle : public Component {};

class Mover : public Component {
  void Update() override { GetTransform().Translate({0.01f, 0, 0}); }
};

// The frame over 10,000 objects should cost at most 1.5 times the frame over the 100 that update.
void FrameOverObjects(benchmark::State& state) {
  bench::Claim("world");
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    const Handle<SceneObject> object = SceneObject::Create();
    // With 100 objects the step is 1 and each moves; with 10,000 it is 100. A count below 100
    // would divide by zero.
    if (i % (count / kUpdatingObjects) == 0) {
      object->AddComponent<Mover>();
    } else {
      object->AddComponent<Idle>();
    }
  }
  World::Step(kFrameSeconds);
  World::Step(kFrameSeconds);
  for (auto _ : state) World::Step(kFrameSeconds);
  World::Clear();
}
BENCHMARK(FrameOverObjects)->Arg(kUpdatingObjects)->Arg(10'000);

}  // namespace
}  // namespace tavu
