#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>

#include "engine/assets/assets.h"
#include "engine/engine.h"
#include "tests/support/engine/temp_data_folder.h"

namespace tavu {

/// Registers the engine and replaces the built-in content by the given files, each a path and its bytes. It brings a
/// temporary data folder with it, and puts the content back as it goes.
class TempContent {
 public:
  TempContent(std::initializer_list<std::pair<std::string_view, std::string_view>> contents) {
    const files::Path root = folder_.Path() / "content";
    for (const auto& [path, bytes] : contents) files::Write(root / path, bytes);
    RegisterEngine();
    Assets::SetRoot(root);
  }
  TempContent(const TempContent&) = delete;
  ~TempContent() { Assets::SetRoot(before_); }

 private:
  files::Path before_ = Assets::Root();
  TempDataFolder folder_;
};

}  // namespace tavu
