#pragma once

#include <utility>

namespace tavu {

/// The three views of the story panel, each with a chapter cell of its own.
enum class ViewMode { None = 0, Default = 1, Detail = 2, Share = 3 };

/// What the story panel hands a chapter cell: its view and the chapter's 0-based index.
using StoryChapterView = std::pair<ViewMode, int>;

}  // namespace tavu
