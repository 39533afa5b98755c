#pragma once

#include <string_view>

namespace tavu {

class UIHandler;

/// The arena's panels and the jumps to them.
void RegisterArena(UIHandler& handlers);
void RegisterMapArenaMain(UIHandler& handlers);
void RegisterRankingArenaMain(UIHandler& handlers);
void RegisterRankingArenaResult(UIHandler& handlers);
void RegisterRankingArenaRecord(UIHandler& handlers);
void RegisterRankingArenaShop(UIHandler& handlers);
void RegisterRankingArenaHero(UIHandler& handlers);
void RegisterRankingArenaRank(UIHandler& handlers);
void RegisterArenaShop(UIHandler& handlers);
void RegisterRankMain(UIHandler& handlers);
void RegisterArenaRank(UIHandler& handlers);
void RegisterMoBai(UIHandler& handlers);
/// In `TD::val`: the worship tab that `MoBai` opens on, taken at its start.
inline constexpr std::string_view kMoBaiTabKey = "MoBai_TabIndex";
void RegisterSports(UIHandler& handlers);
void RegisterMyRankMain(UIHandler& handlers);
void RegisterFightPower(UIHandler& handlers);

}  // namespace tavu
