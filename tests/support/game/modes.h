#pragma once

#include <string>

#include "game/modes/game_root.h"
#include "tests/support/game/campaign.h"

namespace tavu {

/// A character who farms the campaign and is sent into another mode, against the practice server.
///
///     Play();
///     ASSERT_TRUE(Enter(GameModeType::SkyTower, 400001));
///     KillMonsters();
///     ASSERT_TRUE(AwaitCampaign());
///     EXPECT_EQ(Reports(StageKind::SkyTower).size(), 1u);
class ModeTest : public CampaignTest {
 protected:
  ModeTest() { grant_starts_ = true; }
  /// Raises the character to where the maze opens: `Play(ReachTheMaze)`.
  static void ReachTheMaze(server::Player me);
  /// Queues the mode as a panel would and plays until its opening is over. False if it never is.
  [[nodiscard]] static bool Enter(GameModeType type, int stageId, int opponentId = 0, std::string arg = {});
  [[nodiscard]] static Handle<GameModeBase> Current() { return GameRoot::CurrentGameMode(); }
  /// Until the mode has handed back to the campaign, and the campaign's level has started.
  [[nodiscard]] static bool AwaitCampaign();
  /// Until its boss's entrance is over.
  [[nodiscard]] static bool AwaitFight();
  static void KillHero();
};

}  // namespace tavu
