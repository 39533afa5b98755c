#pragma once

#include <gmock/gmock.h>

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/modes/game_mode_singleplay.h"
#include "server/core/features.h"
#include "tests/support/engine/frames.h"
#include "tests/support/engine/program_state.h"
#include "tests/support/server/live_server.h"

namespace tavu {

class Player;

/// A new character playing against the practice server, with no interface.
class CampaignTest : public testing::Test {
 protected:
  static constexpr int kFirstStage = 101001;

  struct Report : server::BattleReport {
    int stage_id = 0;
    StageKind kind = StageKind::None;
  };

  // While the server is there to hear the program taken down, and the reports to take what it sends.
  void TearDown() override { ProgramState::Reset(); }

  /// Logs in and plays until the first level has started. `arrange` edits the character first.
  void Play(const std::function<void(server::Player)>& arrange = {}, int career = 1);

  static GameModeSingleplay& Mode() { return GameModeSingleplay::Instance(); }
  static Player& Hero();
  [[nodiscard]] static bool AwaitLevel() {
    return StepUntil([] { return Mode().LevelStarted(); });
  }
  /// Until a whole wave stands on the field.
  [[nodiscard]] static bool AwaitWave();
  static void KillMonsters();
  /// Calls the boss and waits out its entrance.
  [[nodiscard]] static bool MeetBoss();

  /// The battles that have reached the server, of every kind.
  std::vector<Report> Reports() const;
  std::vector<Report> Reports(StageKind kind) const;

  /// The battle starts of that kind that the server let begin.
  int Starts(StageKind kind) const;
  /// The battle starts and ends that the server refused, as "start STAGE: its words" or "end …", in their order.
  std::vector<std::string> Refusals() const;
  /// The same, which a test has then dealt with.
  std::vector<std::string> TakeRefusals();

  std::optional<LiveServer> server_;

 private:
  /// Serves a battle's start or end, keeping what a refusal said.
  void Noting(std::string_view what, int stageId, const std::function<void()>& serve);

  mutable std::mutex mutex_;
  std::vector<Report> reports_;
  std::vector<std::string> refusals_;
  std::map<StageKind, int> starts_;
};

}  // namespace tavu
