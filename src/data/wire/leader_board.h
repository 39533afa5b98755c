#pragma once

namespace tavu {

/// The `leaderboard_type` of GetTopLeaderBoard and GetMyLeaderBoard: which board, on the player's server.
/// Unscoped, since the operations carry them as plain numbers.
enum LeaderBoardType : int {
  kLeaderBoardFightPower = 1,
  kLeaderBoardCampaign = 2,
  kLeaderBoardLadder = 3,
  kLeaderBoardSkyTower = 4,
  kLeaderBoardPlunder = 6,
  kLeaderBoardFightPowerEvent = 7,
};

/// Added to a board's type, asks for the same board across every server; the fight-power event has none.
inline constexpr int kLeaderBoardInterServer = 10000;

/// The ladder across every server, as the worship panel and the top fifty ask for it.
inline constexpr int kLeaderBoardWorshipLadder = 20003;

}  // namespace tavu
