#pragma once

#include <string_view>

#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"

// What the campaign panels share: the keys they leave each other values under in `TD`, and numbers that more than
// one of them reads.
namespace tavu {

/// In `TD::obj`: the floor whose awards the tower's award panel shows.
inline constexpr std::string_view kAwardRowKey = "Sky_Tower_ConfigId_InTowerAward";
inline constexpr int kSkyTowerTaskTip = static_cast<int>(ENUM_TIPS_TYPE::TIPS_SKYTOWER_TASK);
/// Said in the skills' box of a boss that has none.
inline constexpr MessageId kBossHasNoSkills{204103};
/// Said in a world boss's ranking box when the reply that would have filled it was lost or couldn't be read.
inline constexpr MessageId kRankingLost{204106};

}  // namespace tavu
