#pragma once

#include <string>
#include <string_view>

namespace tavu {

/// Announces error logs that contain `text` while it is in scope; the test fails if none comes.
/// Any error that nothing announced fails the test too.
class ExpectedError {
 public:
  explicit ExpectedError(std::string text);
  ExpectedError(const ExpectedError&) = delete;
  ~ExpectedError();

  int Count() const { return count_; }

  /// Called once, by the test program's main.
  static void FailOnOtherErrors();

 private:
  static void OnError(std::string_view line);

  std::string text_;
  int count_ = 0;
};

}  // namespace tavu
