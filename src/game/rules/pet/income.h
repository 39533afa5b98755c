#pragma once

#include <string>

namespace tavu {

struct IncomeSource;

namespace UIFeaturePet {

/// The words of a place where an item is had: its `ui_panel_jump_config` name with "%num%" filled by the source's
/// value. Text after an "&" belongs to a value: without one (value 0) it is cut there, with one the marks go.
/// Empty for a kind without a row.
std::string GetInComeString(const IncomeSource& come);
/// Its icon; a stage's row names two at a ",", the second for stages past 160. Empty for a kind without a row, or a
/// part that the row lacks.
std::string GetInComeIcon(const IncomeSource& come);

}  // namespace UIFeaturePet
}  // namespace tavu
