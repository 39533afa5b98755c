#pragma once

namespace tavu::UIFeaturePlunder {

/// Which panel asked for a reset, and closes as it goes out.
inline constexpr int kFromMazaResources = 1, kFromSelectMaze = 2;

/// Lays the maze out afresh on that floor and enters it again: paid when `cost` is above 0, free otherwise. Asks
/// first while a room chest of the floor waits to be claimed, and before going back to a floor above the deepest.
/// Resets left today: free ones (negative once more were used than granted), paid ones (-1 without a limit), and the
/// price in diamonds of the next paid one.
int FreeResetsLeft();
int PaidResetsLeft();
int NextResetPrice();

void DoReset(int cost, int mapMapConfigId, int panel);
/// The reset without the reminder of unclaimed chests.
void RealDoReset(int cost, int mapMapConfigId, int panel);

}  // namespace tavu::UIFeaturePlunder
