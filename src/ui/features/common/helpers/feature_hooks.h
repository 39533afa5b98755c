#pragma once

// What one group calls of another's features, filled in by the callee's registration: empty until it registers.

#include <functional>

namespace tavu::UIFeatureMail {

/// Shows the notices that are flagged to show at the start.
inline std::function<void()> ShowSysMail;

}  // namespace tavu::UIFeatureMail
