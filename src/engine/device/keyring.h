#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tavu::keyring {

/// What the desktop's secret service said of a secret.
struct Lookup {
  enum class Outcome { Found, Absent, Unavailable };
  Outcome outcome = Outcome::Unavailable;
  std::string secret;
};

/// Where secrets are kept away from the data folder. Main thread only.
class Keyring {
 public:
  virtual ~Keyring() = default;
  /// `Unavailable` when no service answers.
  virtual Lookup Find(std::string_view name) = 0;
  /// False when no service took it.
  virtual bool Store(std::string_view name, std::string_view secret) = 0;
};

/// The desktop's secret service, through libsecret; tests put a stand-in in its place.
Keyring& Current();
/// Puts `keyring` in the service's place until it is called again with none.
void Use(std::shared_ptr<Keyring> keyring);

}  // namespace tavu::keyring
