#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "bench/panel_frames.h"
#include "bench/stage.h"
#include "data/temp_data.h"
#include "engine/scene/world.h"
#include "game/rules/pet/adventure.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/ui_hub.h"

namespace tavu {
namespace {

constexpr int kPets = 100;
constexpr int kFirstKind = 9001;
constexpr int kMission = 1;
/// A hunt whose three monsters ask for seek traits, and that takes pets of rarity 3 or more.
constexpr int kThreeMonsterStage = 5;

/// A hundred kinds of rarity 3, and an idle own pet of each with three seek traits and two seek skills.
std::string PetRows() {
  std::string kinds;
  std::string pets;
  for (int n = 0; n < kPets; ++n) {
    const int id = kFirstKind + n;
    if (n > 0) {
      kinds += ",";
      pets += ",";
    }
    kinds += fmt::format(
        R"({{"id": {}, "name": "Kind {}", "rare": 3, "race": {}, "model_id": 301, "icon": "Icon_Monster_{}"}})", id, n,
        1 + n % 5, 301 + n % 8);
    pets += fmt::format(
        R"({{"id": {}, "character_id": 1, "pet_id": {}, "rare": 3, "race": {}, "level": {}, "adventure_attrib_1": {},)"
        R"( "adventure_attrib_2": {}, "adventure_attrib_3": {}, "adventure_skill_1": {}, "adventure_skill_2": {}}})",
        n + 1, id, 1 + n % 5, 1 + n % 40, 701 + n % 12, 701 + (n + 4) % 12, 701 + (n + 8) % 12, 751 + n % 26,
        751 + (n + 13) % 26);
  }
  AddTableRows("pet_config", "[" + kinds + "]");
  return "[" + pets + "]";
}

void Prepare() {
  if (bench::Claim("hunt")) {
    StartUi();
    InstallLocalPlayer();
    const std::string pets = PetRows();
    const std::string mission =
        fmt::format(R"json([{{"id": {}, "character_id": 1, "rare": 4, "adventure_stage": {}, "duration": 120,)json"
                    R"json( "loot": "(391003,2)", "loot_additional": "(2,20)"}}])json",
                    kMission, kThreeMonsterStage);
    BindReply({{"character_info", R"({"id": 1, "level": 40})"}, {"pet_info", pets}, {"pet_adventure_info", mission}});
  }
}

std::size_t Cells() { return UIHub::GetBinders<UIBinder>(UIPanelType::Item_InSelectMissionPet).size(); }

/// Budget: 30 us of work a cell, and 4 ms a frame beside the list's share. With a hundred idle pets that may go on a
/// three-monster mission, the pet selection opens on the best-first order: it estimates every pet alone on the
/// mission, ranks them and lists them, a frame's share of the cells at a time. Each close parks the cells, which the
/// next open refills: only the first round instantiates them.
void SelectMissionPetOpensBestFirst(benchmark::State& state) {
  Prepare();
  bench::PanelFrames frames(state, [] { World::Step(kTestFrameSeconds); });
  std::size_t cells = 0;
  for (auto _ : state) {
    frames.Before([] {
      TD::val.Set("PetAdventureId_InPetMain", kMission);
      UIHub::LoadUI(UIPanelType::SelectMissionPet);
    });
    frames.UntilBuilt(2);
    frames.EndRound();
    cells = Cells();
    UIHub::CloseUI(UIPanelType::SelectMissionPet);
    World::Step(kTestFrameSeconds);
  }
  frames.Report(static_cast<double>(cells));
}
BENCHMARK(SelectMissionPetOpensBestFirst)->UseManualTime()->Unit(benchmark::kMillisecond);

/// Budget: 4 ms a frame beside the list's share. The same selection switched between the order by level and the
/// best-first order, each switch handing the whole list its cells again.
void SelectMissionPetSwitchesOrder(benchmark::State& state) {
  Prepare();
  TD::val.Set("PetAdventureId_InPetMain", kMission);
  UIHolder& selection = OpenPanel(UIPanelType::SelectMissionPet);
  bench::PanelFrames frames(state, [] { World::Step(kTestFrameSeconds); });
  frames.UntilBuilt();
  frames.EndRound();
  for (auto _ : state) {
    frames.Before([&] { Click(selection, 3); });
    frames.UntilBuilt();
    frames.EndRound();
  }
  frames.Report(static_cast<double>(Cells()));
  UIHub::CloseUI(UIPanelType::SelectMissionPet);
  World::Step(kTestFrameSeconds);
}
BENCHMARK(SelectMissionPetSwitchesOrder)->UseManualTime()->Unit(benchmark::kMillisecond);

/// The two orders alone, as the rules give them: each pet estimated alone on the mission, best first and by level.
void HuntCandidatesInBothOrders(benchmark::State& state) {
  Prepare();
  std::size_t candidates = 0;
  for (auto _ : state) {
    candidates = UIFeaturePet::GetBestPetForAdventure(kMission).size();
    candidates += UIFeaturePet::GetPet_Adventure_effect_list_SortByLevel(kMission).size();
  }
  state.counters["candidates"] = static_cast<double>(candidates);
}
BENCHMARK(HuntCandidatesInBothOrders)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavu
