#pragma once

#include <string_view>

namespace tavu {

enum class MessageId : int;

/// The constellation that the detail panel shows when it opens; the overview leaves it for the detail panel too.
inline constexpr std::string_view kConstellationIdKey = "ConstellationId_InConstellation";

namespace ConstellationMessages {

inline constexpr MessageId kConstellations{13046};
/// "%num1%" of "%num2%" constellations complete.
inline constexpr MessageId kConstellationsShine{10329};

}  // namespace ConstellationMessages
}  // namespace tavu
