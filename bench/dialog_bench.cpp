/*
 * Times a dialog's whole life: load it from a template, fill its values, step a frame, close it
 * and step until its view is gone. The template is added once, outside the timed loop, and later
 * calls use it again.
 */
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "bench/stage.h"
#include "engine/gui/template.h"
#include "engine/scene/world.h"
#include "tests/support/engine/frames.h"
#include "tests/support/ui/running_ui.h"

namespace tavu {
namespace {

constexpr int kRows = 17;  // Three elements each; with the heading, its rule and the window, 60.

/// Budget: 2 ms. The counter tells how many elements the dialog has.
void OpenAndCloseDialog(benchmark::State& state) {
  if (bench::Claim("dialog")) {
    StartUi();
    std::string rows = R"(<Text style="heading" text="Letters"/><Box h="2" bg="band"/>)";
    // Slots run from 1 to kRows, the same numbers that the timed loop passes to onUpdateTxt.
    for (int row = 1; row <= kRows; ++row) rows += fmt::format(R"(<LabelValue label="Attack" slot="{}"/>)", row);
    gui::AddLibrary(fmt::format(
        R"(<Library><Template name="Bench"><Dialog panel="MailMain" close-event="1">{}</Dialog></Template></Library>)",
        rows));
    UIHandler::Instance().Panel<ClosableBinder>(UIPanelType::MailMain);
  }
  int elements = 0;
  for (auto _ : state) {
    const Ref<UIBinder> dialog = UIHub::LoadUI<UIBinder>(UIPanelType::MailMain, "Bench");
    for (int row = 1; row <= kRows; ++row) dialog->onUpdateTxt(row, row);
    World::Step(kTestFrameSeconds);
    // Taken before the close, since the last loop watches this handle to learn when the view is
    // gone; without that wait the next round could start beside the old view.
    const Handle<UIHolder> view = dialog->Holder();
    elements = static_cast<int>(view->GetComponentsInChildren<gui::RectTransform>(Inactive::Include).size());
    dialog->Close();
    while (view) World::Step(kTestFrameSeconds);
  }
  state.counters["elements"] = elements;
}
BENCHMARK(OpenAndCloseDialog)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavu
