#pragma once

#include <string_view>

namespace tavu {

/// The `Quest` of the left-side entry that opens the first-purchase offer.
inline constexpr std::string_view kLeftActivityTaskKey = "LeftActivity_Task";

}  // namespace tavu
