#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/device/files.h"

namespace tavu {

/// Makes an empty folder the data folder, and deletes it at the end.
class TempDataFolder {
 public:
  TempDataFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "tavu-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("Cannot create " + name);
    path_ = name;
    files::SetDataFolder(path_);
  }
  TempDataFolder(const TempDataFolder&) = delete;
  TempDataFolder& operator=(const TempDataFolder&) = delete;
  ~TempDataFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const files::Path& Path() const { return path_; }

 private:
  files::Path path_;
};

}  // namespace tavu
