#include <set>
#include <string>

#include "tests/playtest/layout_check.h"

namespace tavu::playtest::layout {

bool IsKnown(const std::string& key) {
  // Faults that the journeys still meet while they are being mended; a journey fails on any other. Each is
  // "PANEL SLOT KIND", as the check prints it.
  static const std::set<std::string, std::less<>> known = {
      // A voice of the battle's chat strip: its line is 28 tall, so its finger's room is 48 across but only as tall as
      // the line; taller, it would take a voice on the line beside it, or be cut at the strip's foot.
      "ItemChat_InBattle slot 10 small",
      // The narrow margins beside the lines, which go on as a tap on the lines does: one target with them.
      "Module_Cutscene slot 26 small",
      "Module_Cutscene slot 27 small",
  };
  return known.contains(key);
}

}  // namespace tavu::playtest::layout
