#pragma once

#include <vector>

namespace tavu::GameSetting {

/// Every so many campaign stages there is a boss, and a big one.
inline constexpr int BossStage = 5;
inline constexpr int BigBossStage = 20;

/// The friends marked for deletion in the friend panel.
inline std::vector<int> current_delete_friendid_list;

}  // namespace tavu::GameSetting
