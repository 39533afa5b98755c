// Shared by the parsers of this folder.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/ordered_map.h"

namespace tavu {

/// Parses each distinct text once. Results keep their addresses. Keep one a thread: the practice server parses too.
template <class Result>
class ParseCache {
 public:
  explicit ParseCache(Result (*parse)(std::string_view)) : parse_(parse) {}

  const Result& operator()(std::string_view text) {
    const auto found = results_.find(text);
    return found != results_.end() ? found->second : results_.emplace(text, parse_(text)).first->second;
  }

 private:
  Result (*parse_)(std::string_view);
  std::unordered_map<std::string, Result, StringHash, std::equal_to<>> results_;
};

/// The text without any of `characters`.
inline std::string Without(std::string_view text, std::string_view characters) {
  std::string kept(text);
  std::erase_if(kept, [&](char character) { return characters.find(character) != std::string_view::npos; });
  return kept;
}

}  // namespace tavu
