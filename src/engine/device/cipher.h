#pragma once

#include <optional>
#include <string>
#include <string_view>

/// AES-256-GCM. A sealed message is its random nonce, the cipher text and the tag.
namespace tavu::cipher {

inline constexpr size_t kKeySize = 32;

std::string Seal(std::string_view plain, std::string_view key);
/// Nothing when the key is wrong or the message was changed.
std::optional<std::string> Open(std::string_view sealed, std::string_view key);

}  // namespace tavu::cipher
