#include "engine/device/keyring.h"

#include <libsecret/secret.h>

#include "engine/core/log.h"

namespace tavu::keyring {
namespace {

/// Secrets are found by the application and a name of ours, such as the file whose key they are.
const SecretSchema& Schema() {
  static const SecretSchema schema = {
      "org.tavu.Secret",
      SECRET_SCHEMA_NONE,
      {{"name", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
  };
  return schema;
}

/// Frees a GError when it goes.
struct Error {
  ~Error() {
    if (error) g_error_free(error);
  }
  GError* error = nullptr;
};

class SecretService final : public Keyring {
 public:
  Lookup Find(std::string_view name) override {
    if (unavailable_) return {};
    const std::string key(name);
    Error error;
    gchar* secret = secret_password_lookup_sync(&Schema(), nullptr, &error.error, "name", key.c_str(), nullptr);
    if (error.error) return Unavailable(error.error->message);
    if (!secret) return {.outcome = Lookup::Outcome::Absent};
    Lookup found{.outcome = Lookup::Outcome::Found, .secret = secret};
    secret_password_free(secret);
    return found;
  }

  bool Store(std::string_view name, std::string_view secret) override {
    if (unavailable_) return false;
    const std::string key(name);
    const std::string value(secret);
    Error error;
    const bool stored = secret_password_store_sync(&Schema(), SECRET_COLLECTION_DEFAULT, key.c_str(), value.c_str(),
                                                   nullptr, &error.error, "name", key.c_str(), nullptr);
    if (error.error) Unavailable(error.error->message);
    return stored && !error.error;
  }

 private:
  /// Not asked again in this run: without a session bus each question could start a new one.
  Lookup Unavailable(std::string_view why) {
    LogInfo("No secret service answers, so secrets' keys stay in the data folder: {}", why);
    unavailable_ = true;
    return {};
  }

  bool unavailable_ = false;
};

std::shared_ptr<Keyring>& Replacement() {
  static std::shared_ptr<Keyring> keyring;
  return keyring;
}

}  // namespace

Keyring& Current() {
  if (Replacement()) return *Replacement();
  static SecretService service;
  return service;
}

void Use(std::shared_ptr<Keyring> keyring) { Replacement() = std::move(keyring); }

}  // namespace tavu::keyring
