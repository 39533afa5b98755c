#pragma once

// What one group calls of another's features, filled in by the callee's registration: empty until it registers.

#include <functional>

namespace tavu::UIFeatureMail {

/// Shows the notices that are flagged to show at the start.
inline std::function<void()> ShowSysMail;

}  // namespace tavu::UIFeatureMail

namespace tavu::PetHooks {

/// Offers to rest a pet that fought a raid today: free while the day's free recoveries last, then at its price.
inline std::function<void(int)> PetToRecover;

}  // namespace tavu::PetHooks
