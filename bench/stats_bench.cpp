#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "bench/stage.h"
#include "game/character/player.h"
#include "game/character/stats/character_stats.h"
#include "tests/support/data/stores.h"
#include "tests/support/game/entered_player.h"

namespace tavu {
namespace {

/// The hero of the first class at level 40, with a bonus on every stat, as pieces and buffs give them.
Ref<Player> Hero() {
  if (bench::Claim("stats")) {
    InstallLocalPlayer();
    BindReply({{"character_info", R"({"id": 1, "career": 1, "profession": 101, "level": 40})"}});
    CharacterStats& stats = PlayerManager::LocalPlayer()->Stats();
    for (const Ref<ActorAttribute>& stat : std::vector(stats.Stats())) {
      stats.AddModifier(stat->StatType, StatModifier::CreateInstance(StatModifierType::StatModifierBaseAdd, 5,
                                                                     StatModifierSource::Equipment));
      stats.AddModifier(stat->StatType, StatModifier::CreateInstance(StatModifierType::StatModifierBasePercent, .1f,
                                                                     StatModifierSource::Buff));
    }
  }
  return PlayerManager::LocalPlayer();
}

using Piece = std::vector<std::pair<ActorStatType, Ref<StatModifier>>>;

/// A piece put on or taken off: a bonus to each primary stat, which every stat that reads them follows.
void ChangeThePiece(CharacterStats& stats, Piece& worn) {
  if (!worn.empty()) {
    for (const auto& [type, bonus] : std::exchange(worn, {})) {
      stats.RemoveModifier(type, bonus, false);
      bonus->Recycle();
    }
    return;
  }
  for (const ActorStatType type :
       {ActorStatType::Strength, ActorStatType::Agility, ActorStatType::Endurance, ActorStatType::Intellegence}) {
    worn.emplace_back(
        type, StatModifier::CreateInstance(StatModifierType::StatModifierBaseAdd, 50, StatModifierSource::Equipment));
    stats.AddModifier(type, worn.back().second, false);
  }
}

/// Budget: 0.05 ms. The hero's stats recomputed whole, each after the stats it reads, as every feature does once it
/// has changed its bonuses (here a piece put on or taken off), with the power that follows, which works the stats out
/// again on a copy without the buffs.
void HeroStatsRecompute(benchmark::State& state) {
  const Ref<Player> hero = Hero();
  Piece worn;
  for (auto _ : state) {
    ChangeThePiece(hero->Stats(), worn);
    hero->Stats().UpdateAllStatModifiers();
  }
  state.counters["stats"] = static_cast<double>(hero->Stats().Stats().size());
  state.counters["power"] = hero->BasePower;
  ChangeThePiece(hero->Stats(), worn);
}
BENCHMARK(HeroStatsRecompute)->Unit(benchmark::kMicrosecond);

/// The same stats with no owner, whose power nobody works out: the recompute alone.
void StatsRecomputeAlone(benchmark::State& state) {
  const Ref<Player> hero = Hero();
  CharacterStats copy;
  copy.CopyFrom(hero->Stats());
  Piece worn;
  for (auto _ : state) {
    ChangeThePiece(copy, worn);
    copy.UpdateAllStatModifiers();
  }
  state.counters["stats"] = static_cast<double>(copy.Stats().size());
  ChangeThePiece(copy, worn);
}
BENCHMARK(StatsRecomputeAlone)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavu
