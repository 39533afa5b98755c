#pragma once

#include <string>

#include "game/modes/game_root.h"
#include "tests/support/game/campaign.h"

namespace tavu {

/// A character who farms the campaign and is sent into another mode, against the practice server, whose start rules
/// hold: a test first takes its character to where its mode opens.
///
///     PlayFor(GameModeType::SkyTower);
///     ASSERT_TRUE(Enter(GameModeType::SkyTower, 400001));
///     KillMonsters();
///     ASSERT_TRUE(AwaitCampaign());
///     EXPECT_EQ(Reports(StageKind::SkyTower).size(), 1u);
///
/// A start or an end that the server refuses fails the test, unless the test takes it (`TakeRefusals`).
class ModeTest : public CampaignTest {
 protected:
  void TearDown() override;

  /// Raises the character to where the maze opens: `Play(ReachTheMaze)`.
  static void ReachTheMaze(server::Player me);
  /// Raises the character to the level where the mode opens, and gives it what founding a guild costs.
  static void Reach(server::Player me, GameModeType mode);
  /// Logs in and plays as a character whom the mode lets in, with a guild for the guild's modes.
  void PlayFor(GameModeType mode, const std::function<void(server::Player)>& arrange = {});
  /// The level where a system opens, by its row's condition.
  static int OpeningLevel(int system);
  /// Founds a guild of the player's, as the guild's panel does, for the guild's modes.
  static void FoundGuild();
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
