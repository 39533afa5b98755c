#pragma once

#include <string>
#include <string_view>

/// Values that survive a restart on this device, written through at once. The guest account's name and password go to
/// the protected store.
namespace tavu::LD {

inline constexpr std::string_view kGuestAccountKey = "Account-guest";
inline constexpr std::string_view kGuestPasswordKey = "Account-psw";

/// A bool is stored as the int 1 or 0.
void Set(std::string_view key, bool value);
void Set(std::string_view key, int value);
void Set(std::string_view key, float value);
void Set(std::string_view key, std::string_view value);
inline void Set(std::string_view key, const char* value) { Set(key, std::string_view(value)); }

bool Has(std::string_view key);
/// True only for the int 1.
bool GetBool(std::string_view key);
/// -1 for an absent key.
int GetInt(std::string_view key);
float GetFloat(std::string_view key);
std::string GetString(std::string_view key);

void Remove(std::string_view key);

}  // namespace tavu::LD
