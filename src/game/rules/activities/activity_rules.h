#pragma once

#include <vector>

#include "engine/core/ref.h"

namespace tavu {

struct activity_config;

/// An activity is visible inside its window, unless the state of its tasks hides it.
namespace UIFeatureActivity {

/// A catalogue's visible activities, the latest to start first.
std::vector<Ref<activity_config>> GetActivities(int catalog);
// Each is empty while there is none.
Ref<activity_config> Get7DayActivity();
Ref<activity_config> GetLimitTimeActivity();
Ref<activity_config> GetLimitTimeDisCountActivity();

}  // namespace UIFeatureActivity
}  // namespace tavu
