#pragma once

#include <string_view>

namespace tavu {

/// The activity whose growth shop opens.
inline constexpr std::string_view kGrowthShopActivityKey = "GrowupShop_ActivityID";
/// In `TD::val`: the activity that the activity page shows, whose tab is marked.
inline constexpr std::string_view kShownActivityKey = "ShownActivity_InActivityMain";

}  // namespace tavu
