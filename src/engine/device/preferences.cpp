#include "engine/device/preferences.h"

#include <algorithm>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <cmath>
#include <optional>

#include "engine/core/log.h"
#include "engine/device/cipher.h"
#include "engine/device/codecs.h"

namespace tavu {
namespace {

std::optional<std::string> KeyIn(const files::Path& key_file) {
  if (auto key = files::Read(key_file); key && key->size() == cipher::kKeySize) return key;
  std::string key = codecs::SecureRandomBytes(cipher::kKeySize);
  if (!files::Write(key_file, key, files::Access::OwnerOnly)) return std::nullopt;
  return key;
}

}  // namespace

// Both stores follow the data folder, which the command line may move after their first use.
Preferences& Preferences::Plain() {
  static std::optional<Preferences> store;
  const files::Path file = files::DataFolder() / "preferences.json";
  if (!store || store->file_ != file) store.emplace(file);
  return *store;
}

Preferences& Preferences::Protected() {
  static std::optional<Preferences> store;
  const files::Path file = files::DataFolder() / "secrets.bin";
  if (!store || store->file_ != file) store.emplace(file, files::DataFolder() / "secrets.key");
  return *store;
}

Preferences::Preferences(files::Path file, files::Path key_file)
    : file_(std::move(file)), key_file_(std::move(key_file)) {
  Load();
}

template <class T>
T Preferences::Get(std::string_view key, T fallback) const {
  const auto found = values_.find(key);
  const T* value = found == values_.end() ? nullptr : std::get_if<T>(&found->second);
  return value != nullptr ? *value : fallback;
}

int Preferences::GetInt(std::string_view key, int fallback) const { return Get(key, fallback); }

float Preferences::GetFloat(std::string_view key, float fallback) const { return Get(key, fallback); }

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
  return Get(key, std::string(fallback));
}

void Preferences::Set(std::string_view key, Value value) {
  const auto [entry, added] = values_.try_emplace(std::string(key), value);
  if (!added && entry->second == value) return;
  entry->second = std::move(value);
  Save();
}

void Preferences::Remove(std::string_view key) {
  if (values_.erase(std::string(key)) > 0) Save();
}

void Preferences::RemoveAll() {
  values_.clear();
  Save();
}

void Preferences::Load() {
  std::optional<std::string> text = files::Read(file_);
  if (!text) return;
  if (!key_file_.empty()) text = cipher::Open(*text, KeyIn(key_file_).value_or(""));

  boost::json::parse_options options;
  options.allow_invalid_utf8 = true;
  boost::json::error_code error;
  const boost::json::value document = boost::json::parse(text.value_or(""), error, {}, options);
  if (!document.is_object()) {
    LogWarning("{} is damaged; starting with no preferences", file_.string());
    return;
  }
  for (const auto& member : document.get_object()) {
    const std::string key(member.key());
    const boost::json::value& value = member.value();
    if (value.is_int64()) values_[key] = static_cast<int>(value.get_int64());
    if (value.is_double()) values_[key] = static_cast<float>(value.get_double());
    if (value.is_string()) values_[key] = std::string(value.get_string());
  }
}

void Preferences::Save() const {
  boost::json::object document;
  for (const auto& [key, value] : values_) {
    // JSON has no form for these, and one of them would cost the whole file.
    if (const float* number = std::get_if<float>(&value); number && !std::isfinite(*number)) continue;
    std::visit([&](const auto& held) { document[key] = held; }, value);
  }
  const std::string text = boost::json::serialize(document);
  if (key_file_.empty()) {
    files::Write(file_, text);
  } else if (const auto key = KeyIn(key_file_)) {
    files::Write(file_, cipher::Seal(text, *key), files::Access::OwnerOnly);
  }
}

}  // namespace tavu
