#pragma once

#include <optional>
#include <string>

/// The figures of a stage cell.
namespace tavu::StageCell {

/// "42(+4)": the figure and what a tech of that percentage adds to it, cut to a whole number in single precision, so
/// that 29 % of 100 adds 29.
std::string WithBonus(int figure, std::optional<float> percent);

}  // namespace tavu::StageCell
