#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace tavu::server {

/// The client shows codes from 1001 to 1999 as a passing tip, and the others in a dialog.
enum class ErrorCode {
  NotAllowed = 1001,
  NotEnough = 1002,
  BadRequest = 2001,
  BadToken = 2002,
  BadLogin = 2003,
  NotServed = 2004,
  Internal = 2005,
};

inline constexpr std::string_view kSessionEnded = "Your session has ended. Please log in again.";

/// Ends a request: nothing that it changed is kept, and the player is shown the text.
class Refusal : public std::runtime_error {
 public:
  explicit Refusal(std::string_view text, ErrorCode code = ErrorCode::NotAllowed)
      : std::runtime_error(std::string(text)), code_(code) {}

  ErrorCode Code() const { return code_; }

 private:
  ErrorCode code_;
};

/// Refuses the request unless `value`, a condition or a row, is true. Gives the value back.
template <class T>
T Require(T value, std::string_view otherwise, ErrorCode code = ErrorCode::NotAllowed) {
  if (!value) throw Refusal(otherwise, code);
  return value;
}

}  // namespace tavu::server
