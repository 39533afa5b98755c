#pragma once

#include <string_view>

namespace tavu {

/// Set by a confirmed upgrade: whether the step changes the wing's look, so that the wings panel follows it.
inline constexpr std::string_view kWingModelChangeKey = "wing_modle_change";
/// The message of the tip that a successful upgrade shows.
inline constexpr std::string_view kWingUpgradeTipsKey = "wing_upgrade_tips";

}  // namespace tavu
