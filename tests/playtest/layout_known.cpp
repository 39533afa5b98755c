#include <set>
#include <string>

#include "tests/playtest/layout_check.h"

namespace tavu::playtest::layout {

bool IsKnown(const std::string& key) {
  // Faults that the journeys still meet while they are being mended; a journey fails on any other. Each is
  // "PANEL SLOT KIND", as the check prints it.
  static const std::set<std::string, std::less<>> known = {
      // Targets under a finger's least size whose mend moves more than their own size: a line of the top bar, a
      // pill, a name above its chat bubble, a help mark in a row of words, and two buttons of fixed cards.
      "ItemCharaInfoInBattle Column/Btn_PowerShow small",
      "ItemChat slot 10 small",
      "ItemChat slot 5 small",
      "ItemChat_InBattle slot 10 small",
      "ItemMyWarrors_InDefensiveSetting slot 9 small",
      "ItemStageInfo slot 17 Btn_MazeJump small",
      "PetTreasureHuntDetail Body/Row/Btn_AwardInfo small",
      "SevenDayActivityMain Window/Body/Column/Box/Row/FestivalPrize/Box small",
      "ItemCharaInfoInBattle slot 7 small",
      // The narrow margins beside the lines, which go on as a tap on the lines does: one target with them.
      "Module_Cutscene slot 26 small",
      "Module_Cutscene slot 27 small",
      // A window opened over another that it can neither cover (as wide as a phone allows, a close sticks past it) nor
      // leave whole above: the lower window's close or ribbon peeks out beside the upper one's.
      "AwardNormal Column/TitleBar peeking",
      "DetailEquip_Chara_S_White Window/Body/Btn_Close peeking",
      "DetailEquip_Chara_S_White Window/TitleBar peeking",
      "EquipLvUp Window/Body/Btn_Close peeking",
      "EquipLvUp Window/TitleBar peeking",
      "EquipStarUp Window/Body/Btn_Close peeking",
      "EvilStageDetail Window/Body/Btn_Close peeking",
      "GiftPack Window/Body/Btn_Close peeking",
      "GiftPack Window/TitleBar peeking",
      "GuildFn_CopyMain Window/Body/Btn_Close peeking",
      "JewelInlay Window/Body/Btn_Close peeking",
      "MazeBuff Window/Body/Btn_Close peeking",
      "MoBai Window/Body/Btn_Close peeking",
      "PetDetail Btn_Close peeking",
      "PetStorage Window/Body/Btn_Close peeking",
      "PetStorage Window/TitleBar peeking",
      "PotentialDetail Window/Body/Btn_Close peeking",
      "ShopGoodsDetail_1 Window/Body/Btn_Close peeking",
  };
  return known.contains(key);
}

}  // namespace tavu::playtest::layout
