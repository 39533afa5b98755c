/*
 * Makes session tokens, hashes tokens and passwords, and signs texts. Tokens and passwords go
 * through one PBKDF2 function whose result spells out its cost and salt, so a stored password hash
 * can be recomputed from its own text and compared whole.
 */
#include "server/core/secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/text.h"
#include "engine/device/codecs.h"

namespace tavu::server {
namespace {

// Under the sanitizer the full cost would outlast a request's time-out.
constexpr int kIterations = __has_feature(address_sanitizer) ? 1000 : 100'000;
// Written as hexadecimal, 16 bytes give a token of 32 digits.
constexpr int kTokenBytes = 16;
constexpr int kHashBytes = 32;

// Gives "iterations$salt$digest". The salts used here are empty or hexadecimal, so they hold no
// '$' that would upset the split in `PasswordMatches`.
std::string Hash(std::string_view password, const std::string& salt, int iterations) {
  std::string digest(kHashBytes, '\0');
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                        reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()), iterations,
                        EVP_sha256(), kHashBytes, reinterpret_cast<unsigned char*>(digest.data())) != 1) {
    throw std::runtime_error("Cannot hash a password");
  }
  return fmt::format("{}${}${}", iterations, salt, codecs::Hex(digest));
}

}  // namespace

std::string NewToken() { return codecs::Hex(codecs::SecureRandomBytes(kTokenBytes)); }

std::string TokenDigest(std::string_view token) {
  // A token is too random to need a salt or stretching.
  return Hash(token, "", 1);
}

bool SameSecret(std::string_view a, std::string_view b) {
  // The sizes are compared first because `CRYPTO_memcmp` reads `a.size()` bytes from both.
  return !a.empty() && a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string Sign(std::string_view key, std::string_view text) {
  // Room for the longest digest, cut below to the length that HMAC reports: 32 bytes for SHA-256,
  // so 64 digits.
  std::string digest(EVP_MAX_MD_SIZE, '\0');
  unsigned int length = 0;
  if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
            text.size(), reinterpret_cast<unsigned char*>(digest.data()), &length)) {
    throw std::runtime_error("Cannot sign");
  }
  digest.resize(length);
  return codecs::Hex(digest);
}

std::string HashPassword(std::string_view password) { return Hash(password, NewToken(), kIterations); }

bool PasswordMatches(std::string_view password, std::string_view hash) {
  const std::vector<std::string> parts = Split(hash, '$');
  // The cost comes from the stored text and not from `kIterations`, so hashes made at another cost
  // still match. The count of parts is checked before they are indexed.
  return parts.size() == 3 && SameSecret(Hash(password, parts[1], ParseInt(parts[0], 1)), hash);
}

}  // namespace tavu::server
