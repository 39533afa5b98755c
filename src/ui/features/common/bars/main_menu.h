#pragma once

namespace tavu {

/// The lobby's tabs. "u2u_change-main-menu" announces each change with one of these.
enum class UIEnum_MainMenu { None = -1, Major, Bag, Battle, Chara, Pet };

/// The main town's buildings.
enum class UIEnum_MajorMenu {
  None = -1,
  Map_Plunder,
  Mission,
  Map_Evil,
  Map_Tower,
  Map_Arena,
  Market,
  Guild,
  Friend,
  Shop,
  Mail,
  Melt,
  PersonalScience,
  EliteStage
};

/// Selects a tab as a press would, through "u2u_jump-to-mainmenu" (int).
void JumpToMainMenu(UIEnum_MainMenu tab);

}  // namespace tavu
