#pragma once

#include <vector>

#include "engine/core/ref.h"

namespace tavu {

struct dailycost_config;

namespace UIFeatureCommon {

/// The prices of an `ENUM_DAILY_BUY` module at the player's VIP level, with a row for each purchase of the day. A row
/// whose `times` is -1 holds for any purchase.
std::vector<Ref<dailycost_config>> GetMyCostListByVipLv(int module);

}  // namespace UIFeatureCommon
}  // namespace tavu
