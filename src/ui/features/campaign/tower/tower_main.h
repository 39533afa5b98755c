#pragma once

#include <string>
#include <string_view>

namespace tavu {

/// In `TD::val`: the floor that `TowerFloor` shows, taken once when it opens.
inline constexpr std::string_view kFloorNumberKey = "SkyTower_FloorNumber";

/// Every open tower remembers where its column is scrolled, so that it reopens there after a fight or a sweep.
void SaveTowerListPositions();
/// Opens the purchase of sweeps, or says that today's purchases are spent.
void BuyChallengeTimes();
/// The sweeps available, as the tower and its floors show them.
std::string TowerSweepsText();

}  // namespace tavu
