#pragma once

// How a group leads to its own features: each adds its jumps as it registers, and `JumpTo` takes them.

#include <functional>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/lobby/main_menu.h"

namespace tavu::UIFeatureCommon {

/// The steps that most jumps share, in the order in which they are taken.
struct JumpRoute {
  int unlock = 0;
  std::vector<std::pair<std::string_view, int>> parameters = {};
  bool closesEquipment = true;
  UIEnum_MainMenu page = UIEnum_MainMenu::None;
  UIPanelType panel = UIPanelType::None;
  /// The panel opens over what is there, rather than on the tab that it belongs to.
  bool onTop = false;
};

/// False, with nothing changed, if the player was told why not.
bool Follow(const JumpRoute& route);
/// Opens a panel and leaves everything else as it is.
JumpRoute Over(UIPanelType panel, std::vector<std::pair<std::string_view, int>> parameters = {});
/// The panel on the town's page, once `unlock` is open.
JumpRoute InTown(int unlock, UIPanelType panel);
void CloseAll(std::initializer_list<UIPanelType> panels);

bool InGuild();
/// If the player has no guild, a tip says so.
bool CheckInGuild();

/// `id` and `needClear` are those of `JumpTo`. Adding a type again replaces its jump, since the groups register again
/// with each start of the interface.
void AddJump(UIEnum_JumpType type, std::function<void(int id, bool needClear)> jump);
/// A jump that takes only the shared steps, worked out as it is taken.
void AddJumpRoute(UIEnum_JumpType type, std::function<JumpRoute(int id)> route);

}  // namespace tavu::UIFeatureCommon
