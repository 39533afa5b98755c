#pragma once

#include <map>

#include "engine/device/keyring.h"

namespace tavu {

/// A desktop without a secret service, as in CI; tests use it unless they put another in its place, so that no run
/// leaves its keys in a developer's keyring.
class NoKeyring final : public keyring::Keyring {
 public:
  keyring::Lookup Find(std::string_view) override { return {}; }
  bool Store(std::string_view, std::string_view) override { return false; }
};

/// A secret service that keeps what it is given for as long as it lives.
class MemoryKeyring final : public keyring::Keyring {
 public:
  keyring::Lookup Find(std::string_view name) override {
    const auto found = secrets.find(name);
    if (found == secrets.end()) return {.outcome = keyring::Lookup::Outcome::Absent};
    return {.outcome = keyring::Lookup::Outcome::Found, .secret = found->second};
  }
  bool Store(std::string_view name, std::string_view secret) override {
    secrets.insert_or_assign(std::string(name), std::string(secret));
    return true;
  }

  std::map<std::string, std::string, std::less<>> secrets;
};

}  // namespace tavu
