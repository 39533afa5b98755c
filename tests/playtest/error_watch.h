#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace tavu::playtest {

/// Holds the warning and error logs, from any thread, against what the script has announced.
class ErrorWatch {
 public:
  ErrorWatch();
  ~ErrorWatch();
  ErrorWatch(const ErrorWatch&) = delete;
  ErrorWatch& operator=(const ErrorWatch&) = delete;

  /// Allows logs of that severity that contain `text` from now on.
  void Announce(LogSeverity severity, std::string text, int line);
  /// Throws the first warning or error that wasn't announced.
  void Check() const;
  /// Throws if an announced warning or error never came.
  void CheckAllCame() const;

 private:
  struct Announcement {
    LogSeverity severity;
    std::string text;
    int line;
    bool came = false;
  };

  void OnLog(LogSeverity severity, std::string_view text);

  mutable std::mutex mutex_;
  std::vector<Announcement> announcements_;
  std::vector<std::string> unexpected_;
  int observer_;
};

}  // namespace tavu::playtest
