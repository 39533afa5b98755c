#pragma once

#include <string_view>

namespace tavu {

/// Gives the square picture of that name in a list cell what a taller screen made the cell add to its phone height,
/// from its phone side up to `widest`, so that a grown card holds a larger picture rather than a small one in bare
/// room. The picture's box takes its size from this (`size="auto"`), so it is called on every screen.
void FitCellPicture(int cellInstance, std::string_view name, float phoneCellHeight, float phoneSide, float widest);

}  // namespace tavu
