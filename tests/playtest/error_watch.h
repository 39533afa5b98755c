#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace tavu::playtest {

/// Holds the error log, from any thread, against what the script has announced.
class ErrorWatch {
 public:
  ErrorWatch();
  ~ErrorWatch();
  ErrorWatch(const ErrorWatch&) = delete;
  ErrorWatch& operator=(const ErrorWatch&) = delete;

  /// Allows errors that contain `text` from now on.
  void Announce(std::string text, int line);
  /// Throws the first error that wasn't announced.
  void Check() const;
  /// Throws if an announced error never came.
  void CheckAllCame() const;

 private:
  struct Announcement {
    std::string text;
    int line;
    bool came = false;
  };

  void OnError(std::string_view text);

  mutable std::mutex mutex_;
  std::vector<Announcement> announcements_;
  std::vector<std::string> unexpected_;
  int observer_;
};

}  // namespace tavu::playtest
