#pragma once

#include <string>
#include <utility>
#include <vector>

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
/// The type's row 0: its name and description templates, and the wing before it is owned.
Ref<wing_config> GetWingConfigPrototype(int wingsType);
/// The first step of each run of steps that share a look, in step order.
std::vector<Ref<wing_config>> GetWingModelChangeConfig(int wingsType);
/// The first row at the present buff level and the first at the next, when there is one.
std::vector<Ref<wing_config>> GetWingBuffChangeConfig(int wingsType);
/// The row's first stat, as its display name and value; both empty when the row has none.
std::pair<std::string, std::string> GetWingFirstStat(const wing_config& row);

}  // namespace UIFeatureChara_Equip

/// A `wing_config` id is the wing's kind times this, plus its level.
inline constexpr int kRowsPerWing = 1000;

}  // namespace tavu
