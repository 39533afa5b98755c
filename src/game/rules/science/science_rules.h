#pragma once

#include "engine/core/ref.h"

namespace tavu {

struct research_info;
struct tech_info;
struct tech_level_config;

namespace UIFeaturePersonalScience {

/// Empty for a tech that isn't learnt.
Ref<tech_info> GetTechInfoById(int id);
Ref<tech_level_config> GetTechLevelConfigById(int id, int level);
/// Empty for a slot that was never used.
Ref<research_info> GetResearchInfoBySlotId(int SlotId);
/// A factor or a flat amount, by the kind of tech; with `isdelta`, only what research has added. -1 for no such tech.
float GetCurrTechEffect(int type, bool isdelta);

}  // namespace UIFeaturePersonalScience
}  // namespace tavu
