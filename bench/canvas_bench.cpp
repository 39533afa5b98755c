/*
 * Measures a screen canvas of 150 cells in two states: left alone, where asking for its geometry
 * must cause no rebuild, and marked changed before each request, where the batches must number ten
 * at most. Either breach ends as a benchmark error.
 */
#include <benchmark/benchmark.h>

#include "bench/stage.h"
#include "engine/engine.h"
#include "engine/gui/canvas.h"
#include "engine/gui/canvas_geometry.h"
#include "engine/gui/template.h"
#include "engine/scene/world.h"

namespace tavu::gui {
namespace {

constexpr int kCells = 150;  // An image and a label each.
constexpr int kColumns = 10;
constexpr std::size_t kMostDrawCalls = 10;
constexpr float kFrameSeconds = 1.0f / 60.0f;

Handle<Canvas> FullCanvas() {
  RegisterEngine();
  const Handle<Canvas> canvas = CreateScreenCanvas("Canvas");
  const auto cell = BuildTemplate(R"(<Box bg="quality_3" size="70"><Text style="count" text="x120"/></Box>)");
  for (int i = 0; i < kCells; ++i) {
    // Centres the grid: cell 0 gets (-4.5, -7) and cell 149 gets (4.5, 7), in steps of 72 for
    // boxes of 70.
    const Vec2 place(i % kColumns - 4.5f, i / kColumns - 7);
    Instantiate(cell, &canvas->Object())->GetComponent<RectTransform>()->SetAnchoredPosition(place * 72.0f);
  }
  // The first build happens here, outside the timed loops and before the rebuild count is read.
  canvas->Geometry();
  return canvas;
}

void UnchangedCanvas(benchmark::State& state) {
  bench::Claim("canvas");
  const Handle<Canvas> canvas = FullCanvas();
  const int before = canvas->RebuildCount();
  for (auto _ : state) {
    World::Step(kFrameSeconds);
    canvas->Geometry();
  }
  state.counters["rebuilds"] = canvas->RebuildCount() - before;
  if (canvas->RebuildCount() != before) state.SkipWithError("an unchanged canvas was rebuilt");
  World::Clear();
}
BENCHMARK(UnchangedCanvas);

void BatchImagesAndLabels(benchmark::State& state) {
  bench::Claim("canvas");
  const Handle<Canvas> canvas = FullCanvas();
  for (auto _ : state) {
    // Without this mark the loop would time the unchanged case.
    canvas->Object().MarkChanged();
    canvas->Geometry();
  }
  const std::size_t calls = canvas->Geometry().List().Batches().size();
  state.counters["draw_calls"] = static_cast<double>(calls);
  if (calls > kMostDrawCalls) state.SkipWithError("too many draw calls");
  World::Clear();
}
BENCHMARK(BatchImagesAndLabels);

}  // namespace
}  // namespace tavu::gui
