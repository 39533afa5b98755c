#pragma once

#include <cstdint>
#include <string_view>

namespace tavu {

struct Record;

/// Whether `value`, a count, index or size that a table or a reply gives and that something is sized or looped by, is
/// at most `most`, as many as the game can use. One past that is logged by table, row and field, and the caller leaves
/// the row out, as it does other faulty rows.
bool WithinBound(std::string_view table, int row, std::string_view field, std::int64_t value, std::int64_t most);

/// Whether each of the row's bounded fields (`table_bounds.cpp`) is within its bound; logs those that aren't.
bool WithinBounds(const Record& row);

}  // namespace tavu
