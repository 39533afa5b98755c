#pragma once

#include <string_view>

#include "engine/core/handle.h"

namespace tavu {

class SceneObject;
class UIHolder;

/// Cells that a closing list leaves, kept by template for the next list of that template to refill instead of
/// instantiating new ones. Only a cell whose view-model says that each value sets all that it shows is kept, so that
/// a refilled cell looks as a new one given the same value; the views inside it are kept with it.
namespace CellPark {

/// How many cells of one template, and of all, are kept at most. A sale of 500 stamps keeps them all: some 10 MB,
/// against the allocator's gathering of their thousands of freed blocks at the next sale's open.
inline constexpr int kMostOfATemplate = 512;
inline constexpr int kMost = 1024;

/// Whether the view, as it begins to close, will be kept: a list's refillable cell whose panel is closing too.
bool Accepts(const UIHolder& view);
/// Keeps the closed view, hidden; false if there is no room.
bool Park(UIHolder& view);
/// A kept cell of that template put under `parent` and woken as a new one, placed as the template is; empty if none.
Handle<SceneObject> Take(const SceneObject& original, Handle<SceneObject> parent);
/// Destroys every kept cell.
void Clear();
/// How many cells are kept.
int Count();

}  // namespace CellPark
}  // namespace tavu
