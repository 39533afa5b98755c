#pragma once

#include <string_view>

/// The words that configuration texts may write in place of an id, as in "(gold>=500)".
namespace tavu::EnumShort {

inline constexpr int kUnknown = -1;

/// The key's number in its own enumeration, or `kUnknown`. Case matters.
int getEnumFromShort(std::string_view key);

/// A short key's value, else the text as a number, else 0.
int ReadId(std::string_view text);

}  // namespace tavu::EnumShort
