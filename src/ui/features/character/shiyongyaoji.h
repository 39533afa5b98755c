#pragma once

#include <string_view>

namespace tavu {

/// The potion that the potion use panel opens for, written by whoever opens it.
inline constexpr std::string_view kUsedPotionKey = "Shiyongyaoji_potionid";

}  // namespace tavu
