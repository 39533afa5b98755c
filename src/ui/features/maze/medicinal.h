#pragma once

#include <string_view>

namespace tavu {

class UIHandler;

/// The fight potion chosen, an `Item`, which the panel that opened the choice takes when its fight begins.
inline constexpr std::string_view kMedicinalUsedKey = "UsedMedicinalId_InMedicial";

void RegisterMedicinal(UIHandler& handlers);

/// How the medicine panel opens: 1 to choose a fight potion, `kTrapMode` to lay traps.
inline constexpr std::string_view kMedicinalModeKey = "MedicinalMode";
inline constexpr int kTrapMode = 2;

}  // namespace tavu
