#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "engine/scene/world.h"
#include "game/events.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"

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

/// Budget: one frame at 60 Hz, 16 ms. The bag is open over a thousand items when a reply changes the item store, and
/// the bag redraws its lists within the frame.
void BagRedrawsOnAStoreChange(benchmark::State& state) {
  [[maybe_unused]] static const bool prepared = [] {
    StartUi();
    InstallLocalPlayer();
    BindReply({{"character_statistic_info", R"({"id": 1, "bagslot_num": 2000})"}, {"item_info", ItemRows()}});
    OpenPanel(UIPanelType::BagMain);
    for (int frame = 0; frame < 60; ++frame) World::Step(kTestFrameSeconds);
    return true;
  }();
  for (auto _ : state) {
    NotifyMgr::Broadcast(Events::StorageMyItemInfoArr);
    World::Step(kTestFrameSeconds);
  }
}
BENCHMARK(BagRedrawsOnAStoreChange)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavu
