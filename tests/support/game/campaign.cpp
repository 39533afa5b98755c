/*
 * Runs a new character through the campaign against a practice server, with the server's battle
 * rules wrapped so that starts, reports and refusals are noted as it serves them. Play sets up the
 * engine, databases, server, player and first level in that order, and the other steps act on what
 * it built. The notes are written and read under mutex_, and the accessors hand out copies.
 */
#include "tests/support/game/campaign.h"

#include <fmt/format.h>

#include <utility>

#include "data/data_storage.h"
#include "data/databases/database_manager.h"
#include "engine/core/random.h"
#include "engine/engine.h"
#include "game/actors/actor_manager.h"
#include "game/character/player.h"
#include "game/modes/mode_switch.h"
#include "game/modes/stages/stage_manager.h"
#include "game/player/player_manager.h"
#include "server/core/refusal.h"
#include "tests/support/game/characters.h"

namespace tavu {

void CampaignTest::Play(const std::function<void(server::Player)>& arrange, int career) {
  RegisterEngine();
  LoadGameDatabases();
  Random::Seed(1);
  server::ServerOptions options;
  options.seed = 1;
  options.extend = [this](server::Features& features) {
    for (auto& [kind, rules] : features.battles) {
      // An empty start stays empty: a wrapper around it would look callable and then fail when
      // called.
      if (rules.start) {
        rules.start = [this, kind, serve = rules.start](server::Request& request, const stage_config& stage,
                                                        const std::string& arg) {
          // Noting rethrows a refusal, so the count below is reached only by a start that the
          // server let through.
          Noting("start", stage.id, [&] { serve(request, stage, arg); });
          const std::lock_guard lock(mutex_);
          ++starts_[kind];
        };
      }
      rules.end = [this, kind, serve = rules.end](server::Request& request, const stage_config& stage,
                                                  const server::BattleReport& report) {
        {
          // Kept before the rule runs, so a battle whose end is refused still shows in Reports.
          // The lock ends with this block because Noting takes the same mutex, which can't be
          // locked twice by one thread.
          const std::lock_guard lock(mutex_);
          reports_.push_back({report, stage.id, kind});
        }
        Noting("end", stage.id, [&] { serve(request, stage, report); });
      };
    }
  };
  server_.emplace(options);
  const int id = server_->EnterNewCharacter("Tester", career);
  // The tables come from the server, so the databases loaded above can be patched only now.
  DatabaseManager::Instance().UpdateByPrototype();
  if (arrange) server_->Arrange(arrange);

  const auto manager = MakeRef<PlayerManager>();
  manager->CreateByStorage(*DataStorage::Instance().my_character_info);
  PlayerManager::SetInstance(manager);
  server_->Enter(id);
  GameManager::EnterGame();
  if (!AwaitLevel()) throw std::runtime_error("The first level never started");
}

void CampaignTest::Noting(std::string_view what, int stageId, const std::function<void()>& serve) {
  try {
    serve();
  } catch (const server::Refusal& refusal) {
    const std::lock_guard lock(mutex_);
    refusals_.push_back(fmt::format("{} {}: {}", what, stageId, refusal.what()));
    // Passed on, so that the caller meets the refusal just as it would without the note.
    throw;
  }
}

Player& CampaignTest::Hero() { return *PlayerManager::LocalPlayer(); }

bool CampaignTest::AwaitWave() {
  return StepUntil([] {
    const auto isAlive = [](const Ref<Character>& monster) { return !monster->IsDead(); };
    // Both halves are needed: spawning is also off before a wave begins, and the first monster is
    // alive while the rest are still to come.
    return !StageManager::Instance().IsSpawnning() && std::ranges::any_of(ActorManager::Instance().Monsters(), isAlive);
  });
}

void CampaignTest::KillMonsters() {
  // Walks a copy, so that a death that changes the manager's list can't upset the loop.
  for (const Ref<Character>& monster : CharacterList(ActorManager::Instance().Monsters())) {
    if (!monster->IsDead()) Hit(*monster, 1e9f);
  }
}

bool CampaignTest::MeetBoss() {
  Mode().FightBoss();
  // If the boss was not called, this returns false at once instead of waiting for an entrance.
  return Mode().IsFightBoss() && StepUntil([] { return Mode().AIActive; });
}

std::vector<CampaignTest::Report> CampaignTest::Reports() const {
  const std::lock_guard lock(mutex_);
  return reports_;
}

int CampaignTest::Starts(StageKind kind) const {
  const std::lock_guard lock(mutex_);
  const auto found = starts_.find(kind);
  return found == starts_.end() ? 0 : found->second;
}

std::vector<std::string> CampaignTest::Refusals() const {
  const std::lock_guard lock(mutex_);
  return refusals_;
}

std::vector<std::string> CampaignTest::TakeRefusals() {
  const std::lock_guard lock(mutex_);
  // Reads and empties under one lock, so a refusal noted meanwhile is kept for the next call.
  return std::exchange(refusals_, {});
}

std::vector<CampaignTest::Report> CampaignTest::Reports(StageKind kind) const {
  std::vector<Report> reports = Reports();
  std::erase_if(reports, [kind](const Report& report) { return report.kind != kind; });
  return reports;
}

}  // namespace tavu
