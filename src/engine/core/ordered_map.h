#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <tsl/ordered_map.h>

namespace tavu {

/// Lets a map keyed by strings be searched with a view or a literal, without a copy.
struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

/// A hash map that iterates in insertion order. Inserting or erasing invalidates references into it, and an
/// iterator gives its mutable value through `value()`.
template <class Key, class Value>
using OrderedMap =
    tsl::ordered_map<Key, Value, std::conditional_t<std::is_same_v<Key, std::string>, StringHash, std::hash<Key>>,
                     std::equal_to<>, std::allocator<std::pair<Key, Value>>, std::vector<std::pair<Key, Value>>>;

/// A copy of the value at `key` in any map, or `fallback`: an empty Ref, zero or "" unless given.
template <class Map, class Key>
typename Map::mapped_type ValueOr(const Map& map, const Key& key, typename Map::mapped_type fallback = {}) {
  const auto found = map.find(key);
  return found == map.end() ? std::move(fallback) : found->second;
}

}  // namespace tavu
