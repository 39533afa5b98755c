#include <set>
#include <string>

#include "tests/playtest/layout_check.h"

namespace tavu::playtest::layout {

bool IsKnown(const std::string& key) {
  // Faults that the journeys still meet while they are being mended; a journey fails on any other. Each is
  // "PANEL SLOT KIND", as the check prints it.
  static const std::set<std::string, std::less<>> known = {
      // A voice of the battle's chat strip: its line is 28 tall under the strip's mask, so a finger's room would
      // take the lines beside it or be cut at the strip's foot.
      "ItemChat_InBattle slot 10 small",
      // The narrow margins beside the lines, which go on as a tap on the lines does: one target with them.
      "Module_Cutscene slot 26 small",
      "Module_Cutscene slot 27 small",
      // A window opened over another that is narrower or shorter than it by less than a close: the lower window's
      // close or ribbon peeks out beside the upper one's. Each is mended by the sizes of the two windows.
      // The award of a gift code, 398 tall, over the code's window, 442: as tall, the code's window would leave the
      // settings' words cut along its foot.
      "GiftPack Window/Body/Btn_Close peeking",
      "GiftPack Window/TitleBar peeking",
  };
  return known.contains(key);
}

}  // namespace tavu::playtest::layout
