#pragma once

#include <string_view>

namespace tavu {

enum class MessageId : int;

namespace ConstellationMessages {

inline constexpr MessageId kConstellations{13046};
/// "%num1%" of "%num2%" constellations complete.
inline constexpr MessageId kConstellationsShine{10329};
/// The next constellation's conditions hold: "%name%" is the one in progress, whose stars are left.
inline constexpr MessageId kLightToOpen{13047};

}  // namespace ConstellationMessages
}  // namespace tavu
