#pragma once

#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace tavu {

/// Gathers the messages of the chosen log kinds into one text, which the "debug log" window shows.
class ErrorDisplay : public Component {
  TAVU_REFLECTED(ErrorDisplay);

 public:
  /// As the platform's log callback numbers them.
  enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
  /// Past this many characters the whole collection is dropped.
  static constexpr size_t kMostCharacters = 10000;

  /// Shows the collected text.
  bool Log = false;
  bool LogLevelError = true;
  bool LogLevelAssert = true;
  bool LogLevelWarning = false;
  bool LogLevelLog = false;
  bool LogLevelException = true;
  Vec2 m_scroll{0, 0};

  /// Safe on any thread: log observers run on the logging thread.
  void HandleLog(std::string_view logString, std::string_view stackTrace, LogType type);
  std::string Text() const;

  /// The "debug log" window, while `Log` is on.
  void Draw();

 private:
  void OnEnabled() override;
  void OnDisabled() override;

  mutable std::mutex mutex_;
  std::string m_logs;
  int observer_ = -1;
};

}  // namespace tavu
