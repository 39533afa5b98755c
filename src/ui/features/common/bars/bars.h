#pragma once

#include <string_view>

namespace tavu {

/// In `TD::val`: while set, the power-up advice doesn't open.
inline constexpr std::string_view kUpPowerShownKey = "HaveLoad_UpPower";
/// In `TD::val`: true while the player goes from the campaign to the town.
inline constexpr std::string_view kLeftTownKey = "ToMainTown";

class UIHandler;

void RegisterCommonBottom(UIHandler& handlers);
void RegisterCommonTop(UIHandler& handlers);
/// With the menu background.
void RegisterCommonLeft(UIHandler& handlers);

inline void RegisterBars(UIHandler& handlers) {
  RegisterCommonBottom(handlers);
  RegisterCommonTop(handlers);
  RegisterCommonLeft(handlers);
}

}  // namespace tavu
