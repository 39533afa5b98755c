#pragma once

#include "engine/core/math.h"
#include "tools/testscenes/gui_component.h"

namespace tavu {

/// Buttons on a test scene that leave the running mode for the PVP arena, fought alone or as a team.
class TestPVPButton final : public GuiComponent {
  TAVU_REFLECTED(TestPVPButton);

  void OnClickTestPVP();
  void OnClickTest2V2();

  /// The first button's place on the debug canvas; the second stands to its right.
  Rect area{{10, 560}, {100, 590}};

 private:
  void OnGUI() override;
};

/// A friend fight button whose press does nothing.
class TestFriendFight final : public GuiComponent {
  TAVU_REFLECTED(TestFriendFight);

  void OnClickTestFriend() {}

  Rect area{{220, 560}, {310, 590}};

 private:
  void OnGUI() override;
};

}  // namespace tavu
