#include "tests/playtest/error_watch.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/text.h"

namespace tavu::playtest {

ErrorWatch::ErrorWatch()
    : observer_(AddLogObserver([this](LogSeverity severity, std::string_view text) {
        if (severity == LogSeverity::Error) OnError(text);
      })) {}

ErrorWatch::~ErrorWatch() { RemoveLogObserver(observer_); }

void ErrorWatch::Announce(std::string text, int line) {
  const std::lock_guard lock(mutex_);
  announcements_.push_back({std::move(text), line});
}

void ErrorWatch::OnError(std::string_view text) {
  const std::lock_guard lock(mutex_);
  // Case-blind: the game's own logs write "Failed" as often as "failed", and an announcement means either.
  const std::string lower = ToLower(text);
  bool announced = false;
  for (Announcement& announcement : announcements_) {
    if (Contains(lower, ToLower(announcement.text))) announced = announcement.came = true;
  }
  if (!announced) unexpected_.emplace_back(text);
}

void ErrorWatch::Check() const {
  const std::lock_guard lock(mutex_);
  if (!unexpected_.empty()) throw std::runtime_error("unexpected error: " + unexpected_.front());
}

void ErrorWatch::CheckAllCame() const {
  const std::lock_guard lock(mutex_);
  for (const auto& [text, line, came] : announcements_) {
    if (!came) throw std::runtime_error(fmt::format("the error that line {} announced never came: {}", line, text));
  }
}

}  // namespace tavu::playtest
