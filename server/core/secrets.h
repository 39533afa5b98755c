#pragma once

#include <string>
#include <string_view>

namespace tavu::server {

/// 32 random hexadecimal digits.
std::string NewToken();
/// What is saved in place of a token.
std::string TokenDigest(std::string_view token);
/// Takes the same time wherever they differ. An empty secret matches nothing.
bool SameSecret(std::string_view a, std::string_view b);
/// The HMAC-SHA256 of `text` under `key`, in hexadecimal.
std::string Sign(std::string_view key, std::string_view text);

/// A salted PBKDF2 hash that carries its own salt and cost.
std::string HashPassword(std::string_view password);
bool PasswordMatches(std::string_view password, std::string_view hash);

}  // namespace tavu::server
