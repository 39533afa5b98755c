#pragma once

#include <string>

#include "engine/core/ref.h"

namespace tavu {

struct world_boss_config;

/// Each boss can be fought in a daily window of the server's clock.
namespace UIFeatureWorldBoss {

Ref<world_boss_config> GetWorldBossConfigById(int id);
/// Empty between the windows.
Ref<world_boss_config> GetCurrentStartWorldBoss();
/// The running boss, or else the first; 0 without any.
int GetShowWorldBossConfigId();
/// "01:02:03" until the shown boss next appears.
std::string GetNextWorldBossRefreshTime();

/// A boss is running, or the server has told of one.
bool CheckWorldBossActivityHaveOpened();

}  // namespace UIFeatureWorldBoss
}  // namespace tavu
