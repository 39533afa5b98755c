#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "bench/stage.h"
#include "data/prototype_storage.h"
#include "game/rules/character/skill_rules.h"
#include "tests/support/data/stores.h"
#include "tests/support/game/entered_player.h"

namespace tavu {
namespace {

constexpr int kSkills = 60;
constexpr int kLevels = 100;  // 60 skills of 100 levels: 6,000 unlock rows.

void Prepare() {
  if (bench::Claim("skill list")) {
    InstallLocalPlayer();
    std::string rows;
    for (int skill = 0; skill < kSkills; ++skill) {
      for (int level = 1; level <= kLevels; ++level) {
        rows += fmt::format(R"({}{{"id": {}, "skill_id": {}, "skill_level": {}, "unlock_level": {}}})",
                            rows.empty() ? "" : ",", 100000 + skill * kLevels + level, 5001 + skill, level, level);
      }
    }
    AddTableRows("skill_unlock_config", "[" + rows + "]");
  }
}

/// Budget: 1 ms. The look-ups that one rebuild of the skills list makes: each of 60 skills finds the unlock rows of
/// its level and the next among 6,000, as the list groups it by their tips. Skills stand at scattered levels, so
/// that the rows found lie all over the table.
void SkillListRebuildScans(benchmark::State& state) {
  Prepare();
  int found = 0;
  for (auto _ : state) {
    found = 0;
    for (int skill = 0; skill < kSkills; ++skill) {
      const int level = 1 + (skill * 37) % (kLevels - 1);
      found += UIFeatureChara_Skill::GetSkillUnLockConfigId(5001 + skill, level) >= 0;
      found += UIFeatureChara_Skill::GetSkillUnLockConfigId(5001 + skill, level + 1) >= 0;
    }
    benchmark::DoNotOptimize(found);
  }
  state.counters["found"] = found;
  state.counters["rows"] = static_cast<double>(PrototypeStorage::Instance().dict_skill_unlock_config.Count());
}
BENCHMARK(SkillListRebuildScans)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavu
