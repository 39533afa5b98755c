#pragma once

#include <string_view>

namespace tavu {

// The arena shop's filters, which keep their selection across openings: the skills whose runes, and the suits whose
// pieces, the shop lists. Absent, they list everything; empty, nothing.
inline constexpr std::string_view kRuneFilterKey = "RuneFilter_InArenaShop";
inline constexpr std::string_view kSuitFilterKey = "SuitFilter_InArenaShop";

}  // namespace tavu
