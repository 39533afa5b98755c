/*
 * Sorts each warning and error, as it is logged, into announced or unexpected. Logs may come from
 * any thread, so OnLog only records under the mutex, and the failure is thrown later by whoever
 * calls Check. An announcement covers only logs that come after it, and CheckAllCame belongs at
 * the end, when all have had their chance.
 */
#include "tests/playtest/error_watch.h"

#include <stdexcept>

#include "engine/core/text.h"

namespace tavu::playtest {
namespace {

std::string_view NameOf(LogSeverity severity) { return severity == LogSeverity::Error ? "error" : "warning"; }

}  // namespace

ErrorWatch::ErrorWatch()
    : observer_(AddLogObserver([this](LogSeverity severity, std::string_view text) {
        if (severity != LogSeverity::Info) OnLog(severity, text);
      })) {}

ErrorWatch::~ErrorWatch() { RemoveLogObserver(observer_); }

void ErrorWatch::Announce(LogSeverity severity, std::string text, int line) {
  const std::lock_guard lock(mutex_);
  announcements_.push_back({severity, std::move(text), line});
}

void ErrorWatch::OnLog(LogSeverity severity, std::string_view text) {
  const std::lock_guard lock(mutex_);
  // Case-blind: the game's own logs write "Failed" as often as "failed", and an announcement means either.
  const std::string lower = ToLower(text);
  bool announced = false;
  // Goes on after a match, so one log marks every announcement that it fits.
  for (Announcement& announcement : announcements_) {
    if (announcement.severity == severity && Contains(lower, ToLower(announcement.text))) {
      announced = announcement.came = true;
    }
  }
  if (!announced) unexpected_.push_back(fmt::format("unexpected {}: {}", NameOf(severity), text));
}

void ErrorWatch::Check() const {
  const std::lock_guard lock(mutex_);
  // The entry stays in the list, so later checks throw the same first message.
  if (!unexpected_.empty()) throw std::runtime_error(unexpected_.front());
}

void ErrorWatch::CheckAllCame() const {
  const std::lock_guard lock(mutex_);
  for (const auto& [severity, text, line, came] : announcements_) {
    if (!came) {
      throw std::runtime_error(
          fmt::format("the {} that line {} announced never came: {}", NameOf(severity), line, text));
    }
  }
}

}  // namespace tavu::playtest
