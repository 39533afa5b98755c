#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/ordered_map.h"
#include "engine/core/ref.h"

namespace tavu {

/// The base of a row of a comma-separated table that ships with the client.
class ConfigSet {
 public:
  using Key = std::variant<int, std::string>;
  using Columns = std::map<std::string, int, std::less<>>;

  virtual ~ConfigSet() = default;

  /// Fills the row from a split line.
  virtual void Parse(const std::vector<std::string>& itemList, const Columns& idxOf) = 0;
  /// The position of each column name; a repeated name is logged, with `where` the names came from, and keeps its
  /// first.
  static Columns ParseIndex(const std::vector<std::string>& itemList, std::string_view where = {});
  /// Empty when the table has no such column or the line is too short.
  static std::string Cell(const std::vector<std::string>& itemList, const Columns& idxOf, std::string_view column);

  bool IsValid() const { return Id >= 0 || !SId.empty(); }
  Key GetKey() const { return Id >= 0 ? Key(Id) : Key(SId); }

  int Id = -1;
  std::string SId;
};

/// The loaded `ConfigSet` rows, one set per row type. Main thread only.
namespace CD {

using Set = OrderedMap<ConfigSet::Key, Ref<ConfigSet>>;

/// Adds the rows of a text asset: a title line, the column names, their types, then a row a line; blank lines don't
/// count. Errors name the file and the line. Returns the text's CRC-32; a missing file is logged and gives 0.
int ParseInto(Set& set, std::string_view file, Ref<ConfigSet> (*create)());

template <class T>
Set& GetConfigSet() {
  static Set set;
  return set;
}

template <class T>
void Clear() {
  GetConfigSet<T>().clear();
}

template <class T>
int ParseData(std::string_view file, bool doClear) {
  if (doClear) Clear<T>();
  return ParseInto(GetConfigSet<T>(), file, []() -> Ref<ConfigSet> { return MakeRef<T>(); });
}

/// The first row of a key wins.
template <class T>
void Add(const ConfigSet::Key& key, const Ref<T>& row) {
  GetConfigSet<T>().emplace(key, row);
}

/// Empty for an absent key.
template <class T>
Ref<T> Get(const ConfigSet::Key& key) {
  return ValueOr(GetConfigSet<T>(), key).template As<T>();
}

template <class T>
bool ContainsKey(const ConfigSet::Key& key) {
  return GetConfigSet<T>().count(key) > 0;
}

template <class T>
int Count() {
  return static_cast<int>(GetConfigSet<T>().size());
}

template <class T, class Predicate>
std::vector<Ref<T>> Find(Predicate matches) {
  std::vector<Ref<T>> found;
  for (const auto& [key, row] : GetConfigSet<T>()) {
    if (const Ref<T> typed = row.template As<T>(); matches(*typed)) found.push_back(typed);
  }
  return found;
}

}  // namespace CD
}  // namespace tavu
