#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "bench/stage.h"
#include "engine/gui/template.h"
#include "engine/gui/text.h"
#include "engine/scene/world.h"
#include "game/events.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/ui_holder.h"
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

/// Budget: 0.1 ms a change. A held potential's tip is part of the pet's card, so writing its description lays the
/// whole card out again, with the tip as tall as the new text; no template that holds such a tip is larger.
void PetCardTipFollowsItsText(benchmark::State& state) {
  if (bench::Claim("pet_tip")) StartUi();
  const Handle<SceneObject> card = Instantiate(gui::FindTemplate("UI_ItemPetInfo_UnLockedPetDetail"));
  const Handle<gui::Text> text = card->GetComponent<UIHolder>()->GetObj(93)->GetComponent<gui::Text>();
  const std::string texts[] = {"Raises the pet's attack by 5%.",
                               "Raises the pet's attack by 5%, and its health, armour and magic defence by as much "
                               "again while it fights beside its owner, for as long as it stays in its slot."};
  std::size_t changes = 0;
  for (auto _ : state) text->SetText(texts[changes++ % 2]);
  if (text->GetRect().Height() != text->HeightAt(text->GetRect().Width())) {
    state.SkipWithError("the tip is not as tall as its text");
  }
  state.counters["changes"] = static_cast<double>(changes);
  card->DestroyNow();
}
BENCHMARK(PetCardTipFollowsItsText)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavu
