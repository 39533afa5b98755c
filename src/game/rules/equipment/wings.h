#pragma once

#include "engine/core/ref.h"

namespace tavu {

struct wing_config;

namespace UIFeatureChara_Equip {

/// The wing type selected in the wing panels.
inline int currSelectWingsType = 0;

bool IsWingGot(int wingsType);
/// 0 when none is worn.
int GetEquippedWingType();
/// The row of the wing's present level, or of its next. A wing that isn't owned is at level 0.
Ref<wing_config> GetWingConfigByLevel(int wingsType, bool isNext);

}  // namespace UIFeatureChara_Equip
}  // namespace tavu
