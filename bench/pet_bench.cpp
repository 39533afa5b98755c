#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "bench/stage.h"
#include "engine/scene/world.h"
#include "game/events.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/ui_hub.h"

namespace tavu {
namespace {

/// Five pets, one in each slot of the page, the third the fighter.
std::string PetRows() {
  std::string rows;
  for (int slot = 1; slot <= 5; ++slot) {
    if (!rows.empty()) rows += ",";
    rows += fmt::format(
        R"({{"id": {}, "character_id": 1, "pet_id": {}, "slot": {}, "level": 20, "star": 9, "big_star": 3, "small_star": 0,)"
        R"( "battle_special_level": 2, "battle_skill_1_level": 2, "battle_buff_1": 611, "battle_buff_slot_1_level": 2,)"
        R"( "adventure_attrib_1": 701, "adventure_skill_1": 751}})",
        slot, 300 + slot, slot);
  }
  return "[" + rows + "]";
}

/// Budget: 8 ms. The pet page is open with a card in each of its five slots when a reply changes the pet store; the
/// page sums what the pets lend again and every card redraws within the frame.
void PetPageRedrawsOnAStoreChange(benchmark::State& state) {
  if (bench::Claim("pet")) {
    StartUi();
    InstallLocalPlayer();
    BindReply({{"character_info", R"({"id": 1, "level": 40})"}, {"pet_info", PetRows()}});
    OpenPanel(UIPanelType::PetMain);
    for (int frame = 0; frame < 60; ++frame) World::Step(kTestFrameSeconds);
  }
  for (auto _ : state) {
    NotifyMgr::Broadcast(Events::StorageMyPetInfoArr);
    World::Step(kTestFrameSeconds);
  }
  state.counters["cards"] = static_cast<double>(UIHub::GetBinders<UIBinder>(UIPanelType::ItemPetInfo).size());
}
BENCHMARK(PetPageRedrawsOnAStoreChange)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavu
