#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "app/game_entrance.h"
#include "bench/panel_frames.h"
#include "bench/stage.h"
#include "engine/scene/world.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/ui_hub.h"

namespace tavu {
namespace {

constexpr int kSpareStamps = 500;
// The sample's stamps of no set, two rarities over six parts, and those of its three sets.
constexpr int kKinds[] = {340101, 340102, 340103, 340104, 340105, 340106, 340201, 340202,
                          340203, 340204, 340205, 340206, 341101, 341102, 341103, 341104,
                          341203, 341204, 341205, 341206, 341301, 341302, 341305, 341306};
constexpr int kCloseSetting = 1, kGreen = 3, kBlue = 4, kPurple = 5, kOrange = 6;

std::string SpareStamps(int count = kSpareStamps) {
  std::string rows;
  for (int n = 0; n < count; ++n) {
    const int kind = kKinds[n % std::size(kKinds)];
    // The sets' rarities follow their numbers from 3.
    const int family = kind / 100 % 10, rare = kind < 341000 ? family : family + 2;
    if (!rows.empty()) rows += ",";
    rows += fmt::format(
        R"({{"id": {}, "character_id": 1, "stamp_id": {}, "level": {}, "tier_level": {}, "rare": {}, "part": {}}})",
        n + 1, kind, 1 + n % 5, 1 + n % 3, rare, kind % 10);
  }
  return "[" + rows + "]";
}

void Prepare() {
  if (bench::Claim("stamp")) {
    StartUi();
    InstallLocalPlayer();
    BindReply({{"stamp_info", SpareStamps()}});
  }
}

std::size_t Cells() { return UIHub::GetBinders<UIBinder>(UIPanelType::ItemStampInStampSell).size(); }

/// Rounds of the sale's open over `stamps` spare stamps and its close: their list in its order, a frame's share of the
/// cells at a time.
void OpenRounds(benchmark::State& state, int stamps) {
  Prepare();
  BindReply({{"stamp_info", SpareStamps(stamps)}});
  bench::PanelFrames frames(state, [] { World::Step(kTestFrameSeconds); });
  std::size_t cells = 0;
  for (auto _ : state) {
    frames.Before([] { UIHub::LoadUI(UIPanelType::StampSell); });
    frames.UntilBuilt(2);
    frames.EndRound();
    cells = Cells();
    UIHub::CloseUI(UIPanelType::StampSell);
    World::Step(kTestFrameSeconds);
  }
  frames.Report(static_cast<double>(cells));
}

/// Budget: 4 ms a frame beside the list's share. The first sale of a process, over 500 spare stamps, builds its cells
/// from the templates that the loading screen built: one round, as a closed sale keeps its cells for the next.
void StampSellFirstOpen(benchmark::State& state) {
  Prepare();
  GameEntrance::PrepareHeavyPages();
  OpenRounds(state, kSpareStamps);
}
BENCHMARK(StampSellFirstOpen)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

/// Budget: 4 ms a frame beside the list's share. The sale opens again over 500 spare stamps, refilling the cells that
/// the last one left.
void StampSellOpens(benchmark::State& state) { OpenRounds(state, static_cast<int>(state.range(0))); }
BENCHMARK(StampSellOpens)->Arg(0)->Arg(kSpareStamps)->UseManualTime()->Unit(benchmark::kMillisecond);

/// Budget: 4 ms for the four choices, and as much a frame. Over the open sale of 500 spare stamps, four qualities are
/// chosen and applied: the selection is rebuilt, the price summed and every cell marks itself.
void StampSellPreselectsFourQualities(benchmark::State& state) {
  Prepare();
  BindReply({{"stamp_info", SpareStamps()}});
  OpenPanel(UIPanelType::StampSell);
  for (int frame = 0; frame < 60; ++frame) World::Step(kTestFrameSeconds);
  bench::PanelFrames frames(state, [] { World::Step(kTestFrameSeconds); });
  for (auto _ : state) {
    UIHolder& setting = OpenPanel(UIPanelType::StampSellSelectSetting);
    frames.Before([&] {
      for (const int quality : {kGreen, kBlue, kPurple, kOrange}) Click(setting, quality);
      Click(setting, kCloseSetting);
    });
    frames.UntilBuilt();
    frames.EndRound();
    // The next round starts from no qualities chosen.
    UIHolder& again = OpenPanel(UIPanelType::StampSellSelectSetting);
    for (const int quality : {kGreen, kBlue, kPurple, kOrange}) Click(again, quality);
    Click(again, kCloseSetting);
    World::Step(kTestFrameSeconds);
  }
  frames.Report(static_cast<double>(Cells()));
  UIHub::CloseUI(UIPanelType::StampSell);
  World::Step(kTestFrameSeconds);
}
BENCHMARK(StampSellPreselectsFourQualities)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavu
