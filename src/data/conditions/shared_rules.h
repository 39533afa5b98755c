// Feature rules that conditions need too. The rest of each namespace is in game/rules.
#pragma once

#include "engine/core/ref.h"

namespace tavu {

struct enchant_config;

namespace UIFeatureArena {
/// Whether the arena is in its weekly pause, on Monday before 05:00.
bool CheckIsCoolDown();
}  // namespace UIFeatureArena

namespace UIFeatureSuit {
/// The suit piece that an item is, if it is one.
Ref<enchant_config> GetEnchantConfigByItemId(int itemid);
}  // namespace UIFeatureSuit

}  // namespace tavu
