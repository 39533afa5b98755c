/*
 * Times one world step with the protocol test and the console window both showing. The first call
 * fills the command table, adds the component and opens the window; all of that stays in place, so
 * later calls go straight to the timed loop.
 */
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "bench/stage.h"
#include "data/prototype_storage.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "shell/game_debug.h"
#include "tests/support/engine/frames.h"
#include "tests/support/ui/running_ui.h"
#include "tools/console/console_window.h"
#include "tools/protocol-console/protocol_test.h"

namespace tavu {
namespace {

/// Budget: 2 ms. A frame of the protocol test console's 269 rows beside the console's listing of every automation
/// command it offers.
void ProtocolRowsAndCommandListing(benchmark::State& state) {
  if (bench::Claim("console")) {
    StartUi();
    RegisterTools();
    auto& commands = PrototypeStorage::Instance().dict_automation_command_config;
    // Both ends are included. An id of 7 would get the name "Step 7" and the command "Click
    // UIMain,Btn_7,0".
    for (int id = ConsoleWindow::kFirstListed; id <= ConsoleWindow::kLastListed; ++id) {
      const Ref<automation_command_config> row = MakeRef<automation_command_config>();
      row->id = id;
      row->name = fmt::format("Step {}", id);
      row->command_string = fmt::format("Click UIMain,Btn_{},0", id);
      commands.Set(id, row);
    }
    SceneObject::Create("ProtocolTest")->AddComponent<ProtocolTest>();
    GameDebug::CheatOpen = 1;
    ConsoleWindow& console = ConsoleWindow::Instance();
    console.visible = console.showConsoleWindow = console.expandConsoleWindow = true;
    // An untimed step, so that what only the first frame has to do stays out of the figure.
    World::Step(kTestFrameSeconds);
  }
  for (auto _ : state) World::Step(kTestFrameSeconds);
  state.counters["commands"] = static_cast<double>(PrototypeStorage::Instance().dict_automation_command_config.Count());
}
BENCHMARK(ProtocolRowsAndCommandListing)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavu
