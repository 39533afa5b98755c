#pragma once

#include <string_view>

namespace tavu {

// What the ranking arena's main panel leaves for the result of the fight that it starts, which takes them.
/// The opponent's character id; while it is there, no other ladder fight starts.
inline constexpr std::string_view kRankingChallengeIdKey = "RankingArenaChallengeId";
/// The player's rank before the fight.
inline constexpr std::string_view kRankingChallengeMyRankKey = "RankingArenaChallengeMyRank";
/// The opponent's rank before the fight.
inline constexpr std::string_view kRankingChallengeOtherRankKey = "RankingArenaChallengeOtherRank";

/// Leaves the ranking arena's panels for a ladder fight against that character. Refused, with a tip and the panels
/// left open, while another fight is on its way.
bool StartLadderFight(int opponent);

}  // namespace tavu
