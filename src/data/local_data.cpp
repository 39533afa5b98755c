/*
 * Picks a preference store by key for each call, so that a value is read, tested and removed in
 * the same store it was written to.
 */
#include "data/local_data.h"

#include "engine/device/preferences.h"

namespace tavu::LD {
namespace {

// Also the default for floats. A stored -1 looks the same as an absent key; Has tells them apart.
constexpr int kAbsent = -1;

Preferences& StoreOf(std::string_view key) {
  return key == kGuestAccountKey || key == kGuestPasswordKey ? Preferences::Protected() : Preferences::Plain();
}

}  // namespace

void Set(std::string_view key, bool value) { Set(key, value ? 1 : 0); }
void Set(std::string_view key, int value) { StoreOf(key).SetInt(key, value); }
void Set(std::string_view key, float value) { StoreOf(key).SetFloat(key, value); }
void Set(std::string_view key, std::string_view value) { StoreOf(key).SetString(key, value); }

bool Has(std::string_view key) { return StoreOf(key).Has(key); }
// An absent key reads as -1 and therefore as false.
bool GetBool(std::string_view key) { return GetInt(key) == 1; }
int GetInt(std::string_view key) { return StoreOf(key).GetInt(key, kAbsent); }
float GetFloat(std::string_view key) { return StoreOf(key).GetFloat(key, kAbsent); }
std::string GetString(std::string_view key) { return StoreOf(key).GetString(key); }

void Remove(std::string_view key) { StoreOf(key).Remove(key); }

}  // namespace tavu::LD
