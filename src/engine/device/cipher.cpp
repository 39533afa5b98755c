/*
 * Encrypts and authenticates strings with AES-256-GCM through OpenSSL. Seal draws a fresh nonce
 * and Open cuts the message back into nonce, text and tag; both then run Transform, which works in
 * place because GCM keeps the length.
 */
#include "engine/device/cipher.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

#include "engine/device/codecs.h"

namespace tavu::cipher {
namespace {

constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;

/// Transforms `text` in place. Encrypting writes `tag`; decrypting checks it.
bool Transform(bool encrypt, std::string_view key, std::string_view nonce, std::string& text, std::string& tag) {
  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> owner(EVP_CIPHER_CTX_new(),
                                                                              EVP_CIPHER_CTX_free);
  EVP_CIPHER_CTX* context = owner.get();
  auto* data = reinterpret_cast<unsigned char*>(text.data());
  int size = 0;
  // The order matters: the key's size is checked first because OpenSSL reads 32 bytes whatever the
  // view holds. Decrypting must set the expected tag before the final step, which verifies it,
  // while encrypting can fetch the tag only after that step.
  return context != nullptr && key.size() == kKeySize &&
         EVP_CipherInit_ex(context, EVP_aes_256_gcm(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                           reinterpret_cast<const unsigned char*>(nonce.data()), encrypt) == 1 &&
         EVP_CipherUpdate(context, data, &size, data, static_cast<int>(text.size())) == 1 &&
         (encrypt || EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) == 1) &&
         EVP_CipherFinal_ex(context, data + size, &size) == 1 &&
         (!encrypt || EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_GET_TAG, kTagSize, tag.data()) == 1);
}

}  // namespace

std::string Seal(std::string_view plain, std::string_view key) {
  const std::string nonce = codecs::SecureRandomBytes(kNonceSize);
  std::string text(plain);
  std::string tag(kTagSize, '\0');
  if (!Transform(true, key, nonce, text, tag)) throw std::runtime_error("Encryption failed");
  return nonce + text + tag;
}

std::optional<std::string> Open(std::string_view sealed, std::string_view key) {
  // An empty text seals to exactly 12 + 16 = 28 bytes; anything shorter would make the subtraction
  // below wrap.
  if (sealed.size() < kNonceSize + kTagSize) return std::nullopt;
  std::string text(sealed.substr(kNonceSize, sealed.size() - kNonceSize - kTagSize));
  std::string tag(sealed.substr(sealed.size() - kTagSize));
  // On failure the text is already transformed but unverified, so it is dropped.
  if (!Transform(false, key, sealed.substr(0, kNonceSize), text, tag)) return std::nullopt;
  return text;
}

}  // namespace tavu::cipher
