#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/device/files.h"

namespace tavu {

/// Typed values that survive a restart, written through on every change. Main thread only.
/// A getter answers its fallback when the key is absent or holds another kind of value.
class Preferences {
 public:
  /// The ordinary store of the data folder.
  static Preferences& Plain();
  /// The store for secrets: encrypted with AES-GCM under a key that only the user can read.
  static Preferences& Protected();

  /// With a `key_file`, which is made when missing, the store is encrypted.
  explicit Preferences(files::Path file, files::Path key_file = {});

  bool Has(std::string_view key) const { return values_.contains(key); }
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = "") const;

  void SetInt(std::string_view key, int value) { Set(key, value); }
  void SetFloat(std::string_view key, float value) { Set(key, value); }
  void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

  void Remove(std::string_view key);
  void RemoveAll();

 private:
  using Value = std::variant<int, float, std::string>;

  template <class T>
  T Get(std::string_view key, T fallback) const;
  void Set(std::string_view key, Value value);
  void Load();
  void Save() const;
  /// Empty while it can't be had.
  const std::optional<std::string>& Key() const;

  files::Path file_;
  files::Path key_file_;
  mutable std::optional<std::string> key_;
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace tavu
