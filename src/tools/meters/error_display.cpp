/*
 * Collects log messages of chosen kinds and shows them in an overlay window. While the component
 * is enabled, a log observer passes messages through TypeOf to HandleLog, which appends to m_logs
 * under the mutex. Draw works from the copy that Text returns, so the lock isn't held while the
 * GUI runs.
 */
#include "tools/meters/error_display.h"

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/gui/immediate.h"
#include "shell/game_debug.h"

namespace tavu {

TAVU_REFLECT(ErrorDisplay, Component, Log, LogLevelError, LogLevelAssert, LogLevelWarning, LogLevelLog,
             LogLevelException);

namespace {

// In the overlay's units, below the manual protocol console, which is below the console window.
constexpr Rect kWindow{{5, 650}, {475, 795}};

// Gives only Error, Warning or Log; the Assert and Exception switches therefore matter only to
// direct callers of HandleLog.
ErrorDisplay::LogType TypeOf(LogSeverity severity) {
  switch (severity) {
    case LogSeverity::Error:
      return ErrorDisplay::LogType::Error;
    case LogSeverity::Warning:
      return ErrorDisplay::LogType::Warning;
    case LogSeverity::Info:
      break;
  }
  return ErrorDisplay::LogType::Log;
}

}  // namespace

void ErrorDisplay::HandleLog(std::string_view logString, std::string_view, LogType type) {
  bool collect = false;
  switch (type) {
    case LogType::Error:
      collect = LogLevelError;
      break;
    case LogType::Assert:
      collect = LogLevelAssert;
      break;
    case LogType::Warning:
      collect = LogLevelWarning;
      break;
    case LogType::Log:
      collect = LogLevelLog;
      break;
    case LogType::Exception:
      collect = LogLevelException;
      break;
  }
  // Nothing may log while this is held: the observer runs on the logging thread and would lock the
  // same mutex again.
  const std::lock_guard lock(mutex_);
  if (collect) {
    m_logs += logString;
    m_logs += '\n';
  }
  // Checked after the append, so the newest message goes too: 9990 bytes plus a message of 20 and
  // its line feed make 10011, and the text starts over empty.
  if (m_logs.size() > kMostCharacters) m_logs.clear();
}

std::string ErrorDisplay::Text() const {
  const std::lock_guard lock(mutex_);
  return m_logs;
}

void ErrorDisplay::Draw() {
  if (!Log) return;
  const Vec2 scale = GameDebug::OverlayScale();
  immediate::SetScale(scale);
  if (immediate::BeginWindow("Debug log", {kWindow.min * scale, kWindow.max * scale})) {
    immediate::BeginScroll("Log", {0, 0});
    immediate::Label(Text());
    immediate::EndScroll();
  }
  immediate::EndWindow();
}

void ErrorDisplay::OnEnabled() {
  // The observer captures this, so it must be removed before the component goes away.
  observer_ =
      AddLogObserver([this](LogSeverity severity, std::string_view text) { HandleLog(text, {}, TypeOf(severity)); });
}

void ErrorDisplay::OnDisabled() {
  RemoveLogObserver(observer_);
  observer_ = -1;
}

}  // namespace tavu
