#pragma once

namespace tavu {

/// The `leaderboard_type` of GetTopLeaderBoard and GetMyLeaderBoard: which board, on the player's server. The types
/// that ask across servers are no enumerators but values of the same type. Unscoped, since the operations carry them
/// as plain numbers.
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

/// The same board across every server.
constexpr LeaderBoardType AcrossServers(LeaderBoardType board) {
  return static_cast<LeaderBoardType>(board + kLeaderBoardInterServer);
}

/// The ladder across every server, as the worship panel and the top fifty ask for it.
inline constexpr auto kLeaderBoardWorshipLadder = static_cast<LeaderBoardType>(20003);

}  // namespace tavu
