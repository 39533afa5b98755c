#include <set>
#include <string>

#include "tests/playtest/layout_check.h"

namespace tavu::playtest::layout {

bool IsKnown(const std::string& key) {
  // Faults that the journeys still meet while they are being mended; a journey fails on any other. Each is
  // "PANEL SLOT KIND", as the check prints it.
  static const std::set<std::string, std::less<>> known = {
      // lobby
      "ItemMajorMainMenu slot 1 off-screen",
      // common
      "ItemCommonItem slot 26 outside",
      "ItemCommonItem slot 4 outside",
      "ItemCommonItem slot 46 overlap",
      "ItemCommonItem slot 5 outside",
      "ItemPropValue slot 2 touch",
      // campaign
      "EliteChallengeBoss slot 20 outside",
      "ItemTowerLayer slot 5 outside",
      // arena
      "ItemArenaAward slot 4 outside",
      "ItemArenaAward slot 6 outside",
      "ItemDailyAward slot 3 outside",
  };
  return known.contains(key);
}

}  // namespace tavu::playtest::layout
