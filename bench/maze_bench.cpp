#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "bench/panel_frames.h"
#include "bench/stage.h"
#include "data/data_storage.h"
#include "data/temp_data.h"
#include "engine/scene/world.h"
#include "game/rules/maze/seek_path.h"
#include "shell/time_manager.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/frames.h"
#include "tests/support/game/entered_player.h"
#include "tests/support/ui/running_ui.h"
#include "ui/framework/ui_holder.h"
#include "ui/framework/ui_hub.h"

namespace tavu {
namespace {

constexpr int kSide = 30;

/// Budget: 2 ms. A tap on the maze map searches the floor for a way; here a fully opened 30 x 30 floor, corner to
/// corner, the longest way there is.
void MazePathSearchOverAnOpenFloor(benchmark::State& state) {
  if (bench::Claim("maze path")) {
    std::string rows;
    for (int index = 1; index <= kSide * kSide; ++index) {
      rows += fmt::format(R"({}{{"character_id": 1, "index": {}, "open": 1}})", index == 1 ? "" : ",", index);
    }
    BindReply({{"maze_room_info", "[" + rows + "]"}});
  }
  for (auto _ : state) {
    UIFeatureSeekPath::AStar search;
    search.initMap(kSide, kSide, 0, 0, kSide - 1, kSide - 1);
    benchmark::DoNotOptimize(search.GetWays());
  }
}
BENCHMARK(MazePathSearchOverAnOpenFloor)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavu

namespace tavu {
namespace {

constexpr int kMapWidth = 8, kMapHeight = 12, kBenchFloor = 9901;

/// Budget: 4 ms of CPU for the open and the scroll, and 4 ms a frame beside the list's share. The maze map of an
/// 8 x 12 floor, every room known: the frames that lay it out and the frame that scrolls it. Each close parks the
/// room cells, which the next open refills: only the first round instantiates them.
void MazeMapOpensAndScrolls(benchmark::State& state) {
  if (bench::Claim("maze map")) {
    StartUi();
    LoadContentTables();
    AddTableRows("maze_map_config",
                 fmt::format(R"([{{"id": {}, "width": {}, "height": {}, "name": "Bench", "level": 1}}])", kBenchFloor,
                             kMapWidth, kMapHeight));
    std::string rooms;
    for (int index = 1; index <= kMapWidth * kMapHeight; ++index) {
      rooms += fmt::format(R"({}{{"character_id": 1, "index": {}, "type": {}, "open": 1, "show": 1}})",
                           index == 1 ? "" : ",", index, 1 + index % 3 * 7);
    }
    BindReply(
        {{"character_info", R"({"id": 1})"},
         {"character_maze_info", fmt::format(R"({{"id": 1, "current_maze": {}, "current_index": 1}})", kBenchFloor)},
         {"maze_room_info", "[" + rooms + "]"}});
  }
  bench::PanelFrames frames(state, [] { World::Step(kTestFrameSeconds); });
  for (auto _ : state) {
    Ref<UIBinder> map;
    frames.Before([&] { map = UIHub::LoadUI<UIBinder>(UIPanelType::Map_PlunderMain); });
    frames.UntilBuilt(2);
    frames.Before([&] { map->onUpdateLstPos(2, {0, 400}); });
    frames.Frame();
    frames.EndRound();
    const Handle<UIHolder> view = map->Holder();
    map->Close();
    while (view) World::Step(kTestFrameSeconds);
  }
  frames.Report(kMapWidth * kMapHeight);
}
BENCHMARK(MazeMapOpensAndScrolls)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavu

namespace tavu {
namespace {

constexpr int kBenchPets = 60;
constexpr int kKinds[] = {301, 302, 303, 304, 305, 306, 307, 308};

/// Budget: 4 ms a frame. The squad of a raid's round with 60 own pets, every one resting after today's raid, so that
/// each roster cell counts its rest down every frame.
void PlunderSquadWithSixtyRestingPets(benchmark::State& state) {
  if (bench::Claim("plunder")) {
    StartUi();
    InstallLocalPlayer();
    std::string pets, rests;
    for (int pet = 1; pet <= kBenchPets; ++pet) {
      const int kind = kKinds[pet % std::size(kKinds)];
      pets += fmt::format(R"({}{{"id": {}, "character_id": 1, "pet_id": {}, "level": {}, "star": 6, "big_star": 2}})",
                          pet == 1 ? "" : ",", pet, kind, 10 + pet % 20);
    }
    const std::string now = TimeManager::Now().ToString();
    for (const int kind : kKinds) {
      rests += fmt::format(R"({}{{"id": {}, "character_id": 1, "unit_id": {}, "battle_time": "{}"}})",
                           rests.empty() ? "" : ",", kind, kind, now);
    }
    BindReply({{"character_info", R"({"id": 1, "level": 40, "name": "Bench"})"},
               {"pet_info", "[" + pets + "]"},
               {"rob_unit_info", "[" + rests + "]"}});
    const auto target = MakeRef<rob_target_info>();
    target->id = 1;
    target->target_id = 2;
    target->defend_squad_1 = "(301,10,6),(302,10,6),(303,10,6)";
    target->over_time = TimeManager::Now().AddDays(1).ToString();
    TD::obj.Set("TargetInfo_InPlunderChara", target);
    UIHub::LoadUI(UIPanelType::StartPlunder);
    for (int frame = 0; frame < 120; ++frame) World::Step(kTestFrameSeconds);
  }
  bench::PanelFrames frames(state, [] { World::Step(kTestFrameSeconds); });
  for (auto _ : state) {
    frames.Frame();
    frames.EndRound();
  }
  frames.Report(static_cast<double>(UIHub::GetBinders<UIBinder>(UIPanelType::ItemMyWarrors_StartPlunder).size()));
}
BENCHMARK(PlunderSquadWithSixtyRestingPets)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavu
