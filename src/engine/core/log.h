#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

namespace tavu {

enum class LogSeverity { Info, Warning, Error };

/// Writes to standard error and tells the observers. Safe on any thread.
void WriteLog(LogSeverity severity, std::string_view text);

/// Lines below this severity reach the observers but not standard error. Errors are always printed.
void SetConsoleLogThreshold(LogSeverity lowest);

/// Observers run on the logging thread, one at a time. Returns the id to remove it with.
int AddLogObserver(std::function<void(LogSeverity, std::string_view)> observer);
void RemoveLogObserver(int id);

inline void LogInfo(std::string_view text) { WriteLog(LogSeverity::Info, text); }
inline void LogWarning(std::string_view text) { WriteLog(LogSeverity::Warning, text); }
inline void LogError(std::string_view text) { WriteLog(LogSeverity::Error, text); }

template <class First, class... Rest>
void LogInfo(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
  LogInfo(fmt::vformat(format, fmt::make_format_args(first, rest...)));
}
template <class First, class... Rest>
void LogWarning(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
  LogWarning(fmt::vformat(format, fmt::make_format_args(first, rest...)));
}
template <class First, class... Rest>
void LogError(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
  LogError(fmt::vformat(format, fmt::make_format_args(first, rest...)));
}

/// Logs the exception being handled as an error.
void LogCurrentException(std::string_view context);

/// Runs `action`; if it throws, logs that under `context` and returns false.
template <class Action>
bool Guarded(std::string_view context, Action&& action) {
  try {
    std::forward<Action>(action)();
    return true;
  } catch (...) {
    LogCurrentException(context);
    return false;
  }
}

}  // namespace tavu
