#pragma once

#include <string_view>

namespace tavu {

/// The activity whose growth shop opens.
inline constexpr std::string_view kGrowthShopActivityKey = "GrowupShop_ActivityID";

}  // namespace tavu
