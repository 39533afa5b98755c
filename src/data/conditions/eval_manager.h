#pragma once

#include <string>
#include <string_view>

namespace tavu::EvalManager {

/// The formula's value as text, cut to two decimals with `point2`. A malformed formula is logged and gives "0".
std::string DoEval(std::string_view expression, bool point2);

}  // namespace tavu::EvalManager
