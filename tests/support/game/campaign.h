#pragma once

#include <gmock/gmock.h>

#include <mutex>
#include <optional>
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

  std::optional<LiveServer> server_;
  /// The server lets every battle start that its rules would refuse: for tests of the client's modes, whose new
  /// character hasn't reached them.
  bool grant_starts_ = false;

 private:
  mutable std::mutex mutex_;
  std::vector<Report> reports_;
};

}  // namespace tavu
