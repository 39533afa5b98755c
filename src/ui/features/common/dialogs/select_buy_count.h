#pragma once

#include <string_view>

namespace tavu {

/// In `TD::val`: the `ENUM_DAILY_BUY` kind that the daily purchase sells, taken once the day's counts have come.
inline constexpr std::string_view kBuyKindKey = "SelectBuyCount_EnumDefine";

}  // namespace tavu
