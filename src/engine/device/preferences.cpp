#include "engine/device/preferences.h"

#include <algorithm>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <cmath>
#include <filesystem>
#include <optional>

#include "engine/core/log.h"
#include "engine/device/cipher.h"
#include "engine/device/codecs.h"
#include "engine/device/keyring.h"

namespace tavu {
namespace {

/// What the key file holds when the key itself is in the desktop's keyring.
constexpr std::string_view kInKeyring = "in the keyring\n";

std::string KeyringName(const files::Path& key_file) {
  return "tavu " + std::filesystem::absolute(key_file).lexically_normal().string();
}

bool StoreInKeyring(const files::Path& key_file, const std::string& key) {
  return keyring::Current().Store(KeyringName(key_file), codecs::Base64Encode(key)) &&
         files::Write(key_file, kInKeyring, files::Access::OwnerOnly);
}

/// The key, from the keyring when a secret service runs, and otherwise from the owner-only file. A key found in the
/// file moves to the keyring once one answers. Empty if the key is in a keyring that doesn't answer now, or can't
/// be written: the store is then neither read nor overwritten.
std::optional<std::string> KeyIn(const files::Path& key_file) {
  const std::optional<std::string> held = files::Read(key_file);
  if (held == kInKeyring) {
    const keyring::Lookup found = keyring::Current().Find(KeyringName(key_file));
    if (found.outcome == keyring::Lookup::Outcome::Unavailable) {
      LogWarning("The key of {} is in the desktop's keyring, which doesn't answer", key_file.string());
      return std::nullopt;
    }
    std::optional<std::string> key = codecs::Base64Decode(found.secret);
    if (key && key->size() == cipher::kKeySize) return key;
  } else if (held && held->size() == cipher::kKeySize) {
    StoreInKeyring(key_file, *held);
    return held;
  }
  // Lost or never made: what it sealed can't be read again anyway.
  std::string key = codecs::SecureRandomBytes(cipher::kKeySize);
  if (StoreInKeyring(key_file, key) || files::Write(key_file, key, files::Access::OwnerOnly)) return key;
  return std::nullopt;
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

const std::optional<std::string>& Preferences::Key() const {
  // A keyring may ask the player to unlock it, so it is asked once.
  if (!key_) key_ = KeyIn(key_file_);
  return key_;
}

void Preferences::Load() {
  std::optional<std::string> text = files::Read(file_);
  if (!text) return;
  if (!key_file_.empty()) text = cipher::Open(*text, Key().value_or(""));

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
  } else if (const auto key = Key()) {
    files::Write(file_, cipher::Seal(text, *key), files::Access::OwnerOnly);
  }
}

}  // namespace tavu
