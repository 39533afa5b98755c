// The whole client on the stepped clock, as the play-test driver runs it: a new player's road to the campaign
// battle, then that battle crowded with fighters. Every benchmark here shares the one client of the process, so run
// them one filter at a time when their figures must not depend on each other.
#include <SDL2/SDL_hints.h>
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "bench/panel_frames.h"
#include "bench/stage.h"
#include "data/prototype_storage.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/frame_renderer.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/actors/camera/camera_control.h"
#include "game/character/character_states.h"
#include "game/character/player.h"
#include "game/character/stats/character_stats.h"
#include "game/modes/game_root.h"
#include "game/modes/stages/spawners.h"
#include "game/player/player_manager.h"
#include "shell/object_pool.h"
#include "tests/playtest/commands.h"
#include "tests/playtest/driver.h"
#include "tests/playtest/error_watch.h"
#include "tests/support/allocation_count.h"
#include "tests/support/engine/temp_data_folder.h"
#include "tools/console/command_registry.h"
#include "tools/testmode/game_mode_test.h"
#include "ui/features/lobby/main_town.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/hud_text.h"
#include "ui/modules/hud/notice_board.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

using playtest::Driver;

/// The same fixed start as the play-test driver's.
constexpr std::int64_t kStartMilliseconds = 1'749'038'400'000;

using bench::ThreadSeconds;

double ProcessSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double ResidentMegabytes() {
  long pages = 0;
  long resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Client {
  TempDataFolder data;
  playtest::ErrorWatch errors;
  Driver driver{{}, errors};
  /// From the start of the process to the login panel, on this thread and every other.
  double launchSeconds = 0;
  /// A kind of the stage's that keeps its distance from the hero, so that the crowd spreads as a battle's does. A melee
  /// kind, such as 103, piles onto the hero's spot, where every body touches every other and the frame costs the
  /// crowd's square whatever finds the bodies: its figure is printed too, as `piled`.
  int monsterId = 102;
  /// Whether the bag holds the thousand unworn swords of the list benchmarks.
  bool stocked = false;

  Client() {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    Random::Seed(1);
    Time::StepDateFrom(kStartMilliseconds);
    const playtest::CommandTable commands = playtest::AllCommands();
    const std::vector<playtest::Step> steps = playtest::ParseScript(playtest::kRoadToCampaignBattle);
    driver.StartGame();
    commands.Find(steps.front()).run(driver, steps.front());
    launchSeconds = ProcessSeconds();
    for (std::size_t i = 1; i < steps.size(); ++i) commands.Find(steps[i]).run(driver, steps[i]);
    // The hero stands whatever the crowd does, so that the battle never ends in a defeat.
    PlayerManager::LocalPlayer()->CharaStates().AddState(CharacterStateType::Invincible, nullptr);
    if (const char* kind = std::getenv("TAVU_BENCH_MONSTER")) monsterId = std::atoi(kind);
  }

  int Fighters() {
    int alive = 1;
    for (const Ref<Character>& monster : ActorManager::Instance().Monsters()) alive += monster->IsDead() ? 0 : 1;
    return alive;
  }

  /// The living characters, the hero among them, within a metre of the hero.
  int WithinAMetreOfTheHero() {
    const Vec3 hero = PlayerManager::LocalPlayer()->Position();
    int near = 0;
    for (const Ref<Character>& chara : ActorManager::Instance().AllCharacters()) {
      near += !chara->IsDead() && Distance(chara->Position(), hero) <= 1 ? 1 : 0;
    }
    return near;
  }

  /// Tops the battle up to that many fighters, the hero included, round the player.
  void Crowd(int fighters) {
    const Handle<MonsterSpawner> spawner = MonsterSpawnerManager::Instance().GetSpawnerNearPlayer();
    if (!spawner || monsterId == 0) throw std::runtime_error("the battle has no spawner or no monster");
    for (int alive = Fighters(); alive < fighters; ++alive) spawner->SpawnActor(monsterId, false);
  }
};

Client& TheClient() {
  static std::unique_ptr<Client> client;
  if (bench::Claim("client", [] { client.reset(); })) {
    client = std::make_unique<Client>();
    // Before what the client made on its way is destroyed as the program ends.
    std::atexit([] { client.reset(); });
  }
  return *client;
}

/// With `TAVU_BENCH_DIGEST` set, a battle prints a digest of every character's place and life every 500 frames,
/// so that a mend of its speed can be shown to leave the fight as it was.
class FightDigest {
 public:
  FightDigest() : on_(std::getenv("TAVU_BENCH_DIGEST") != nullptr) {}

  void AfterFrame(std::size_t frame) {
    constexpr std::size_t kEvery = 500;
    if (!on_ || (frame + 1) % kEvery != 0) return;
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&](std::uint64_t value) { hash = (hash ^ value) * 1099511628211ull; };
    int count = 0;
    for (const Ref<Character>& chara : ActorManager::Instance().AllCharacters()) {
      const Vec3 place = chara->Position();
      for (const float each : {place.x, place.y, place.z}) mix(std::bit_cast<std::uint32_t>(each));
      const Ref<ActorVital> health = chara->Stats().GetVital(ActorStatType::Health);
      mix(std::bit_cast<std::uint32_t>(health ? health->CurrentValue() : -1.0f));
      mix(chara->IsDead() ? 1 : 0);
      ++count;
    }
    std::fprintf(stderr, "digest frame %zu characters %d %016llx\n", frame + 1, count,
                 static_cast<unsigned long long>(hash));
  }

 private:
  bool on_;
};

/// Thread CPU time of one frame, with the 99th percentile of the frames as a counter.
void BattleFrame(benchmark::State& state) {
  Client& client = TheClient();
  const auto fighters = static_cast<int>(state.range(0));
  client.Crowd(fighters);
  client.driver.Wait(2);
  std::vector<double> frames;
  constexpr int kTopUpEvery = 30;
  FightDigest digest;
  for (auto _ : state) {
    if (frames.size() % kTopUpEvery == kTopUpEvery - 1) {
      state.PauseTiming();
      client.Crowd(fighters);
      state.ResumeTiming();
    }
    const double start = ThreadSeconds();
    client.driver.RunFrames();
    frames.push_back(ThreadSeconds() - start);
    digest.AfterFrame(frames.size() - 1);
  }
  std::ranges::sort(frames);
  state.counters["p99_ms"] = frames[frames.size() * 99 / 100] * 1000;
  state.counters["mean_ms"] = [&] {
    double sum = 0;
    for (const double frame : frames) sum += frame;
    return sum / static_cast<double>(frames.size()) * 1000;
  }();
  state.counters["fighters"] = client.Fighters();
  state.counters["piled"] = client.WithinAMetreOfTheHero();
}
BENCHMARK(BattleFrame)->Arg(50)->Arg(200)->Iterations(3000)->Unit(benchmark::kMillisecond);

/// Heap allocations of the main thread in a frame of the campaign's own battle, as a median.
void CampaignFrameAllocations(benchmark::State& state) {
  Client& client = TheClient();
  client.driver.Wait(2);
  std::vector<long> counts;
  for (auto _ : state) {
    const long before = ThreadAllocations();
    client.driver.RunFrames();
    counts.push_back(ThreadAllocations() - before);
  }
  std::ranges::sort(counts);
  state.counters["median"] = static_cast<double>(counts[counts.size() / 2]);
  state.counters["p90"] = static_cast<double>(counts[counts.size() * 9 / 10]);
  state.counters["max"] = static_cast<double>(counts.back());
}
BENCHMARK(CampaignFrameAllocations)->Iterations(1000);

/// Draw calls of a picture of the campaign battle and its panels.
void CampaignBattleDrawCalls(benchmark::State& state) {
  Client& client = TheClient();
  client.driver.Wait(1);
  for (auto _ : state) FrameRenderer::Offscreen().Draw();
  state.counters["draw_calls"] = FrameRenderer::Offscreen().DrawCalls();
}
BENCHMARK(CampaignBattleDrawCalls)->Iterations(1);

/// CPU time, on every thread, from the start of the process to the login panel. Only the first benchmark of a process
/// to touch the client measures a cold launch.
void LaunchToLogin(benchmark::State& state) {
  const Client& client = TheClient();
  for (auto _ : state) benchmark::DoNotOptimize(client.launchSeconds);
  state.counters["cpu_s"] = client.launchSeconds;
}
BENCHMARK(LaunchToLogin)->Iterations(1);

/// Resident memory in the campaign battle over an hour of game time, with nothing drawn.
void BattleResidentMemory(benchmark::State& state) {
  Client& client = TheClient();
  constexpr float kMinute = 60;
  double atTen = 0;
  double atSixty = 0;
  for (auto _ : state) {
    for (int minute = 1; minute <= 60; ++minute) {
      client.driver.Wait(kMinute);
      if (minute == 10) atTen = ResidentMegabytes();
    }
    atSixty = ResidentMegabytes();
  }
  state.counters["rss_10min_mb"] = atTen;
  state.counters["rss_60min_mb"] = atSixty;
  state.counters["growth_pct"] = (atSixty - atTen) / atTen * 100;
}
BENCHMARK(BattleResidentMemory)->Iterations(1)->Unit(benchmark::kSecond);

/// Runs play-test lines on the client.
void Play(Client& client, std::string_view script) {
  const playtest::CommandTable commands = playtest::AllCommands();
  for (const playtest::Step& step : playtest::ParseScript(script)) commands.Find(step).run(client.driver, step);
}

/// A thousand unworn swords, once a client.
void StockUnwornPieces(Client& client) {
  if (std::exchange(client.stocked, true)) return;
  Play(client, "gm AddItem 111203,500\ngm AddItem 111203,500");
}

constexpr int kLoadFrames = 20;

/// Budget: 4 ms a frame beside the list's share. The frames from the opening of a slot's replacement list, with 1,000
/// unworn pieces that fit the slot, until every cell it shows is built.
void ReplacementListFrames(benchmark::State& state) {
  Client& client = TheClient();
  StockUnwornPieces(client);
  Play(client, "set EquipmentDetail_slotType 1");
  bench::PanelFrames frames(state, [&] { client.driver.RunFrames(); });
  for (auto _ : state) {
    frames.Before([] { UIHub::LoadUI(UIPanelType::EquipSelect_Chara); });
    frames.Frames(kLoadFrames);
    frames.UntilBuilt();
    frames.EndRound();
    UIHub::CloseUI(UIPanelType::EquipSelect_Chara);
    client.driver.Wait(1);
  }
  frames.Report(1000);
}
BENCHMARK(ReplacementListFrames)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

/// Budget: 4 ms a frame beside the list's share. The same with the forge opened on its melting tab, which gathers and
/// orders the thousand candidates, and then its selection, which lists them all.
void MeltingShopFrames(benchmark::State& state) {
  Client& client = TheClient();
  StockUnwornPieces(client);
  bench::PanelFrames frames(state, [&] { client.driver.RunFrames(); });
  for (auto _ : state) {
    frames.Before([] { UIHub::LoadUI(UIPanelType::MeltingShop); });
    frames.Frames(kLoadFrames);
    frames.UntilBuilt();
    frames.Before([] { UIHub::LoadUI(UIPanelType::EquipSelect_Melt); });
    frames.Frames(kLoadFrames);
    frames.UntilBuilt();
    frames.EndRound();
    UIHub::CloseUI(UIPanelType::EquipSelect_Melt);
    UIHub::CloseUI(UIPanelType::MeltingShop);
    client.driver.Wait(1);
  }
  frames.Report(1000);
}
BENCHMARK(MeltingShopFrames)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

int LivePlayers() { return static_cast<int>(ObjectPool<Player>::Instance().UsingObjects().size()); }

/// A visit of the ladders' tab and back to the power board, each building the podium's players anew and returning
/// those it built before, so that fifty visits leave as many players alive as one; its figure is the CPU time of all
/// the frames of one, some seventy. The counters give the players alive after the first visit and after the fiftieth.
void LeaderboardTabVisitAllFrames(benchmark::State& state) {
  constexpr int kVisits = 50;
  Client& client = TheClient();
  // The pools list what they hand out only when asked to.
  PoolManager::DebugObjectPool = true;
  // A character that has a first-week gift to collect is offered it as it enters; a player closes the offer.
  if (!UIHub::GetHolders(UIPanelType::SevenDaySign).empty()) {
    playtest::PlayLines(client.driver, {"tap SevenDaySign 1", "wait-gone SevenDaySign"});
  }
  playtest::PlayLines(client.driver, {"level 20", "wait 5", "tap CommonBottom 1 0", "wait-panel MajorMain",
                                      "tap MajorMain 1 1", "wait-panel RankMain"});
  const auto visit = [&] {
    playtest::PlayLines(client.driver, {"tap RankMain 3 3", "expect-shown ItemArenaRank 1", "wait 1",
                                        "tap RankMain 3 0", "expect-shown RankMain 8", "wait 1"});
  };
  visit();
  const int afterOne = LivePlayers();
  int visits = 1;
  for (auto _ : state) {
    visit();
    ++visits;
  }
  const int afterAll = LivePlayers();
  state.counters["live_after_one"] = afterOne;
  state.counters["live_after_fifty"] = afterAll;
  if (visits == kVisits && afterAll != afterOne) state.SkipWithError("the visits left players behind");
  UIHub::CloseUI(UIPanelType::RankMain);
  UIHub::CloseUI(UIPanelType::MajorMain);
  client.driver.Wait(1);
}
BENCHMARK(LeaderboardTabVisitAllFrames)->Iterations(49)->Unit(benchmark::kMillisecond);

/// Budget: 4 ms a frame. The town while its camera slides to and fro, so that the titles over its buildings move at
/// each frame, with a one-line tip shown (1) or none (0): the notices keep clear of the titles wherever they go. A
/// round is a frame.
void TownFramesWhileTheCameraSlides(benchmark::State& state) {
  constexpr int kFramesAcross = 90;
  Client& client = TheClient();
  if (!UIHub::GetHolders(UIPanelType::SevenDaySign).empty()) {
    playtest::PlayLines(client.driver, {"tap SevenDaySign 1", "wait-gone SevenDaySign"});
  }
  playtest::PlayLines(client.driver, {"level 20", "wait 5", "tap CommonBottom 1 0", "wait-panel MajorMain", "wait 2"});
  const Handle<UIMainTown> town = UIMainTown::Instance();
  const Handle<CameraControl> camera = town ? town->camController : nullptr;
  if (!camera || !camera->moveCon) return state.SkipWithError("the town has no camera rig");
  UIHudText_ValsChangeTip& tips = UIHudText_ValsChangeTip::Instance();
  tips.isEnable = true;
  // Shown for longer than the benchmark runs.
  if (state.range(0) == 1) tips.Show("Done! It is in your bag.", UIHudText_ValsChangeTip::kWidth, 3'600'000);
  client.driver.RunFrames(10);
  if (UIHub::IsOpen(UIPanelType::Tip_StrsChange) != (state.range(0) == 1))
    return state.SkipWithError("the tip is not as asked");
  Transform& slide = camera->moveCon->GetTransform();
  int frame = 0;
  bench::PanelFrames frames(state, [&] {
    const float across = static_cast<float>(std::abs(frame++ % (2 * kFramesAcross) - kFramesAcross)) / kFramesAcross;
    slide.SetLocalPosition({camera->moveRange.x + across * (camera->moveRange.y - camera->moveRange.x), 0, 0});
    client.driver.RunFrames();
  });
  const SceneObject& titles = *UIHudText::Instance()->root_MainTownTitle;
  const std::uint32_t titlesBefore = titles.SubtreeVersion();
  for (auto _ : state) {
    frames.Frame();
    frames.EndRound();
  }
  frames.Report(0);
  // The titles must have moved at each frame for the figure to mean anything.
  state.counters["title_changes_a_frame"] =
      static_cast<double>(titles.SubtreeVersion() - titlesBefore) / std::max(frame, 1);
  UIHub::CloseUI(UIPanelType::Tip_StrsChange);
  UIHub::CloseUI(UIPanelType::MajorMain);
  client.driver.Wait(1);
}
BENCHMARK(TownFramesWhileTheCameraSlides)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

/// Budget: 4 ms a frame. The Research page over the campaign's fight, as after a raise to level 30, while two of the
/// board's lines of what was unlocked stand over it and more wait behind them: the notices are placed again only once
/// the screen or where they rest has changed, not at each frame, and a line's turn, every 3 s, tries where the upper
/// stood ahead, in a frame of its own. A round is a frame.
void ResearchFramesUnderTwoUnlockLines(benchmark::State& state) {
  Client& client = TheClient();
  if (!UIHub::GetHolders(UIPanelType::SevenDaySign).empty()) {
    playtest::PlayLines(client.driver, {"tap SevenDaySign 1", "wait-gone SevenDaySign"});
  }
  playtest::PlayLines(client.driver,
                      {"level 30", "wait 3", "back-to-battle", "tap CommonBottom 1 0", "wait-panel MajorMain", "wait 1",
                       "tap ItemMajorMainMenu 1 9", "wait-panel PersonalScience", "wait 1"});
  const Handle<UIHudText_CacheTwo> board = UIHudText_CacheTwo::Instance();
  // Each line stands 3 s, so these outlast the benchmark's 600 frames.
  for (int line = 0; line < 20; ++line) board->Show(fmt::format("Unlocked: Research {}!", line));
  client.driver.RunFrames(10);
  const auto lines = board->GetComponentsInChildren<HudNotifyer>(Inactive::Include);
  if (std::ranges::count_if(lines, [](const auto& line) { return line->Object().ActiveInHierarchy(); }) != 2)
    return state.SkipWithError("two lines don't stand over the page");
  const std::uint64_t placingsBefore = board->Placings(), aheadBefore = board->TurnsPlacedAhead();
  int frame = 0;
  bench::PanelFrames frames(state, [&] {
    client.driver.RunFrames();
    ++frame;
  });
  for (auto _ : state) {
    frames.Frame();
    frames.EndRound();
  }
  frames.Report(0);
  state.counters["placings_a_frame"] = static_cast<double>(board->Placings() - placingsBefore) / std::max(frame, 1);
  state.counters["turns_placed_ahead"] = static_cast<double>(board->TurnsPlacedAhead() - aheadBefore);
  board->ClearAll();
  UIHub::CloseUI(UIPanelType::PersonalScience);
  UIHub::CloseUI(UIPanelType::MajorMain);
  client.driver.Wait(1);
}
BENCHMARK(ResearchFramesUnderTwoUnlockLines)->Iterations(600)->UseManualTime()->Unit(benchmark::kMillisecond);

/// Thread CPU time of a frame of a 1 v 1 batch fight, two arena rivals at the row's speed of 1.5, with the mean as a
/// counter. The row repeats its pair for as long as the benchmark runs; frames between fights are not timed.
void BatchBattleFrame(benchmark::State& state) {
  Client& client = TheClient();
  const Ref<batch_battle_config> row = PrototypeStorage::Instance().dict_batch_battle_config.Get(1);
  if (!row) throw std::runtime_error("there is no batch row 1");
  row->retry_times = 1'000'000;
  row->game_speed = 1.5f;
  if (!ConsoleCommands().Run("batch battle 1")) throw std::runtime_error("no batch battle command");
  GameModeTest& mode = GameModeTest::Instance();
  const auto fighting = [&] { return GameRoot::CurrentGameMode().Get() == &mode && mode.Fighting(); };
  client.driver.WaitUntil(fighting, "the first batch fight", 60);
  std::vector<double> frames;
  for (auto _ : state) {
    state.PauseTiming();
    while (!fighting()) client.driver.RunFrames();
    state.ResumeTiming();
    const double start = ThreadSeconds();
    client.driver.RunFrames();
    frames.push_back(ThreadSeconds() - start);
  }
  double sum = 0;
  for (const double frame : frames) sum += frame;
  state.counters["mean_ms"] = sum / static_cast<double>(frames.size()) * 1000;
  std::ranges::sort(frames);
  state.counters["p99_ms"] = frames[frames.size() * 99 / 100] * 1000;
  state.counters["time_scale"] = Time::Scale();
}
BENCHMARK(BatchBattleFrame)->Iterations(3000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavu
