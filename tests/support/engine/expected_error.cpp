/*
 * Matches logged errors against the announcements now in scope. A log observer passes each error
 * to the list of live objects, and an object's destructor fails the test if its count is still 0.
 */
#include "tests/support/engine/expected_error.h"

#include <mutex>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace tavu {
namespace {

// Guards the list and, while errors are matched, the counts.
std::mutex mutex;
std::vector<ExpectedError*> announced;

}  // namespace

ExpectedError::ExpectedError(std::string text) : text_(std::move(text)) {
  const std::scoped_lock lock(mutex);
  announced.push_back(this);
}

ExpectedError::~ExpectedError() {
  const std::scoped_lock lock(mutex);
  std::erase(announced, this);
  if (count_ == 0) ADD_FAILURE() << "No error was logged that contains: " << text_;
}

void ExpectedError::FailOnOtherErrors() {
  // The observer's id is dropped, so it stays for good; a second call would count each error
  // twice.
  AddLogObserver([](LogSeverity severity, std::string_view line) {
    if (severity == LogSeverity::Error) OnError(line);
  });
}

void ExpectedError::OnError(std::string_view line) {
  const std::scoped_lock lock(mutex);
  bool expected = false;
  // No early exit: one line counts for all announcements whose text it contains.
  for (ExpectedError* error : announced) {
    if (line.find(error->text_) == std::string_view::npos) continue;
    ++error->count_;
    expected = true;
  }
  if (!expected) ADD_FAILURE() << "Unexpected error: " << line;
}

}  // namespace tavu
