#pragma once

#include <vector>

#include "engine/core/ref.h"

namespace tavu {

struct buff_config;

namespace UIFeatureBattle {

Ref<buff_config> GetBuffConfigByBuffId(int BuffId);
/// The buffs that the current stage can roll.
std::vector<int> GetRandBuffIdList();

}  // namespace UIFeatureBattle
}  // namespace tavu
