#pragma once

#include <optional>
#include <string_view>

namespace tavu {

/// The value of arithmetic such as "(0.25*2)*100"; nothing if it is malformed.
std::optional<double> EvaluateFormula(std::string_view formula);

}  // namespace tavu
