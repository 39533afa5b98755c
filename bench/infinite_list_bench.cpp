/*
 * Scrolls a list by moving its content a fixed distance each frame, then stepping the world and
 * asking the canvas for its geometry, so that both count in the time. Each call builds its own
 * canvas and clears the world at the end, so the next row count starts without the last one's
 * list.
 */
#include <benchmark/benchmark.h>

#include "bench/stage.h"
#include "engine/engine.h"
#include "engine/gui/canvas.h"
#include "engine/gui/template.h"
#include "engine/scene/world.h"
#include "ui/widgets/lists/ui_scroll_infi.h"
#include "ui/widgets/widget_markup.h"

namespace tavu {
namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
// Half the height of an 80-unit row, so a new row comes up every second frame.
constexpr float kUnitsPerFrame = 40;

/// A frame of scrolling to and fro, by row count. 10,000 rows may cost 1.5 times what 100 do.
void ScrollInfiniteList(benchmark::State& state) {
  bench::Claim("infinite list");
  RegisterEngine();
  RegisterWidgets();
  const Handle<gui::Canvas> canvas = gui::CreateScreenCanvas("Canvas");
  const auto markup = gui::BuildTemplate(R"(<ScrollView>
      <Box anchor="top-left" size="720 1280" with="UIScrollInfi" m_Cell="Cell" m_Page="16 1" m_BufferNo="3"
           direction="Vertical"><Box name="Cell" bg="card" size="720 80"><Text text="Row"/></Box></Box></ScrollView>)");
  const auto grid = Instantiate(markup, &canvas->Object())->GetComponentInChildren<UIScrollInfi>();
  grid->SetData(AnyList(state.range(0)));
  gui::RectTransform& content = *grid->GetComponent<gui::RectTransform>();
  const float range = content.Height() - canvas->GetRect().Height();
  float travelled = 0;
  for (auto _ : state) {
    // PingPong turns back at the ends: with a range of 100, a distance of 120 gives 80.
    content.SetAnchoredPosition({0, PingPong(travelled += kUnitsPerFrame, range)});
    World::Step(kFrameSeconds);
    canvas->Geometry();
  }
  World::Clear();
}
BENCHMARK(ScrollInfiniteList)->Arg(100)->Arg(10'000);

}  // namespace
}  // namespace tavu
