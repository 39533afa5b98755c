#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "bench/panel_frames.h"
#include "bench/stage.h"
#include "data/data_storage.h"
#include "engine/gui/text.h"
#include "engine/scene/world.h"
#include "game/events.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/ui_hub.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

constexpr int kPieces = 600, kJewels = 200, kProps = 200;

std::string ItemRows() {
  std::string rows;
  int id = 0;
  const auto add = [&](int itemId, int amount, int bag) {
    if (!rows.empty()) rows += ",";
    rows += fmt::format(R"({{"id": {}, "character_id": 1, "item_id": {}, "amount": {}, "bag": {}}})", ++id, itemId,
                        amount, bag);
  };
  for (int piece = 0; piece < kPieces; ++piece) add(111101 + piece % 4, 1, 1);
  for (int jewel = 0; jewel < kJewels; ++jewel) add(200101 + jewel % 40 / 10 * 100 + jewel % 10, 3, 2);
  for (int prop = 0; prop < kProps; ++prop) add(prop % 2 == 0 ? 310001 : 390001, 5, 3);
  return "[" + rows + "]";
}

/// One prop's row changes its amount, as a reply that brings the whole list again would: a new list of rows, the same
/// but for that one.
void ChangeOneProp() {
  RecordList<item_info>& rows = DataStorage::Instance().my_item_info_arr;
  RecordList<item_info> changed;
  for (const Ref<item_info>& row : rows) {
    if (row->id != kPieces + kJewels + 1) {
      changed.Add(row);
      continue;
    }
    const auto prop = MakeRef<item_info>(*row);
    prop->amount = prop->amount == 5 ? 6 : 5;
    changed.Add(prop);
  }
  rows = changed;
}

void OpenTheBag() {
  if (!bench::Claim("bag")) return;
  StartUi();
  InstallLocalPlayer();
  BindReply({{"character_statistic_info", R"({"id": 1, "bagslot_num": 2000})"}, {"item_info", ItemRows()}});
  OpenPanel(UIPanelType::BagMain);
  for (int frame = 0; frame < 60; ++frame) World::Step(kTestFrameSeconds);
}

/// Budget: 2 ms for the change, and 4 ms a frame of work beside the lists' share. The bag is open over a thousand
/// items when a reply changes one prop's amount; the bags follow the records and the bag redraws what changed.
void BagRedrawsOnAStoreChange(benchmark::State& state) {
  OpenTheBag();
  bench::PanelFrames frames(state, [] { World::Step(kTestFrameSeconds); });
  for (auto _ : state) {
    ChangeOneProp();
    frames.Before([] { NotifyMgr::Broadcast(Events::StorageMyItemInfoArr); });
    frames.UntilBuilt(2);
    frames.EndRound();
  }
  frames.Report(static_cast<double>(UIHub::GetBinders<UIBinder>(UIPanelType::ItemCommonItem).size()));
}
BENCHMARK(BagRedrawsOnAStoreChange)->UseManualTime()->Unit(benchmark::kMillisecond);

/// Budget: 4 ms a frame. Steady frames of the bag open over a thousand items, with a one-line tip shown (1) or none
/// (0): a notice is placed at each frame, clear of what the screen shows. A round is a frame.
void BagFramesWithATipShown(benchmark::State& state) {
  OpenTheBag();
  UIHudText_ValsChangeTip& tips = UIHudText_ValsChangeTip::Instance();
  tips.isEnable = true;
  UIHub::CloseUI(UIPanelType::Tip_StrsChange);
  // Shown for longer than the benchmark runs.
  if (state.range(0) == 1) tips.Show("Done! It is in your bag.", UIHudText_ValsChangeTip::kWidth, 3'600'000);
  for (int frame = 0; frame < 10; ++frame) World::Step(kTestFrameSeconds);
  if (UIHub::IsOpen(UIPanelType::Tip_StrsChange) != (state.range(0) == 1))
    state.SkipWithError("the tip is not as asked");
  bench::PanelFrames frames(state, [] { World::Step(kTestFrameSeconds); });
  for (auto _ : state) {
    frames.Frame();
    frames.EndRound();
  }
  frames.Report(0);
  UIHub::CloseUI(UIPanelType::Tip_StrsChange);
}
BENCHMARK(BagFramesWithATipShown)->Arg(0)->Arg(1)->Iterations(600)->UseManualTime()->Unit(benchmark::kMillisecond);

/// Budget: 4 ms a frame. With the bag open over a thousand items, a box of gained lines opens: the notices read the
/// screen and place it with the others. A round is the frame in which it opens.
void BagOpensAGainedLinesBox(benchmark::State& state) {
  OpenTheBag();
  UIHudText_ValsChangeTip& tips = UIHudText_ValsChangeTip::Instance();
  tips.isEnable = true;
  bench::PanelFrames frames(state, [] { World::Step(kTestFrameSeconds); });
  for (auto _ : state) {
    frames.Before(
        [&] { tips.Show(std::vector<std::string>{"Iron Sword x1", "Gold x200"}, gui::TextAnchor::MiddleCenter); });
    frames.Frame();
    frames.EndRound();
    state.PauseTiming();
    UIHub::CloseUI(UIPanelType::Tip_ValsChange);
    for (int frame = 0; frame < 5; ++frame) World::Step(kTestFrameSeconds);
    state.ResumeTiming();
  }
  frames.Report(0);
}
BENCHMARK(BagOpensAGainedLinesBox)->Iterations(100)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavu
