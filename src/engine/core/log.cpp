/*
 * Sends each log line to standard error if it is severe enough, then to the registered observers.
 * One mutex guards the observers, threshold and notifying flag, and it stays held while observers
 * run, so a slow observer delays logging on other threads.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <exception>
#include <map>
#include <mutex>

namespace tavu {
namespace {

struct LogState {
  // Recursive because an observer may log or change the observer list on the thread that already
  // holds the lock.
  std::recursive_mutex mutex;
  std::map<int, std::function<void(LogSeverity, std::string_view)>> observers;
  int last_id = 0;
  bool notifying = false;
  LogSeverity console_threshold = LogSeverity::Warning;
};

// Never destroyed: destructors may log while the program exits.
LogState& State() {
  [[clang::no_destroy]] static LogState state;
  return state;
}

// Indexed by LogSeverity, so the order must match the enumeration.
constexpr const char* kLabels[] = {"info", "warning", "error"};

}  // namespace

void WriteLog(LogSeverity severity, std::string_view text) {
  LogState& state = State();
  const std::scoped_lock lock(state.mutex);
  if (severity >= state.console_threshold) {
    std::fputs(fmt::format("{}: {}\n", kLabels[static_cast<int>(severity)], text).c_str(), stderr);
  }
  // An observer that logs must not be called again by its own line.
  if (std::exchange(state.notifying, true)) return;
  // Iterating over a copy lets observers add or remove entries; one removed midway still receives
  // the current line.
  for (const auto snapshot = state.observers; const auto& entry : snapshot) {
    // A throwing observer is logged through WriteLog while notifying is set, so that report
    // reaches standard error but no observer.
    Guarded("log observer", [&] { entry.second(severity, text); });
  }
  state.notifying = false;
}

void SetConsoleLogThreshold(LogSeverity lowest) {
  const std::scoped_lock lock(State().mutex);
  State().console_threshold = lowest;
}

int AddLogObserver(std::function<void(LogSeverity, std::string_view)> observer) {
  LogState& state = State();
  const std::scoped_lock lock(state.mutex);
  state.observers.emplace(++state.last_id, std::move(observer));
  return state.last_id;
}

void RemoveLogObserver(int id) {
  const std::scoped_lock lock(State().mutex);
  State().observers.erase(id);
}

void LogCurrentException(std::string_view context) {
  try {
    // Rethrows the exception in flight to learn its type; called outside a handler, this would
    // terminate the program.
    throw;
  } catch (const std::exception& error) {
    LogError("Exception in {}: {}", context, error.what());
  } catch (...) {
    LogError("Unknown exception in {}", context);
  }
}

}  // namespace tavu
