/*
 * Plays a whole journey from a fresh data folder while each logged line is collected, then
 * searches what the run left behind for its credentials. The password and both tokens are read
 * back from the run's own data, so the search looks for the exact values that were in use. The
 * places searched are the collected log and the regular files under the data folder, except those
 * that are meant to hold secrets.
 */
#include <filesystem>
#include <mutex>

#include <gmock/gmock.h>

#include "data/data_manager.h"
#include "data/local_data.h"
#include "engine/core/log.h"
#include "tests/playtest/playtest.h"
#include "tests/support/engine/temp_data_folder.h"

namespace tavu {
namespace {

namespace fs = std::filesystem;

/// Every line logged, whatever its severity.
class CapturedLog {
 public:
  // Observes from construction to destruction, so it must be made before the run whose lines it is
  // to catch.
  CapturedLog()
      : id_(AddLogObserver([this](LogSeverity, std::string_view line) {
          const std::scoped_lock lock(mutex_);
          text_.append(line).append("\n");
        })) {}
  ~CapturedLog() { RemoveLogObserver(id_); }

  std::string Text() const {
    const std::scoped_lock lock(mutex_);
    return text_;
  }

 private:
  mutable std::mutex mutex_;
  std::string text_;
  // Declared last, so that the mutex and the text already exist when this member's initialiser
  // registers the observer that uses them.
  int id_;
};

// The encrypted store is where the secrets belong, and the practice server's saves are the server's own.
bool MayHoldSecrets(const fs::path& file) {
  return file.filename() == "secrets.bin" || file.filename() == "secrets.key" || file.filename() == "server.db";
}

TEST(Secrets, NoLogBugReportOrPlainFileHoldsThemAfterTheRoadToTheFirstBoss) {
  // Made absolute before the working folder changes below, as a relative path would then be looked
  // up among the shots.
  const fs::path script = fs::absolute("tests/journeys/battle/first_boss.play");
  const TempDataFolder data;
  const TempDataFolder shots;  // The journey's pictures land in the working folder.
  fs::current_path(shots.Path());
  CapturedLog log;
  ASSERT_TRUE(playtest::Play({.app = {.data_dir = data.Path()}, .script = script, .fresh_data_dir = true}));

  files::SetDataFolder(data.Path());
  const std::string password = LD::GetString(LD::kGuestPasswordKey);
  const std::string access_token = DataManager::my_access_token();
  const std::string account_token = DataManager::my_account_token();
  // Every text contains the empty string, so an empty credential would make each place look like a
  // leak; the test stops here instead.
  ASSERT_THAT(password, testing::Not(testing::IsEmpty()));
  ASSERT_THAT(access_token, testing::Not(testing::IsEmpty()));
  ASSERT_THAT(account_token, testing::Not(testing::IsEmpty()));

  std::vector<std::pair<std::string, std::string>> places{{"the log", log.Text()}};
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(data.Path())) {
    if (!entry.is_regular_file() || MayHoldSecrets(entry.path())) continue;
    places.emplace_back(entry.path().string(), files::Read(entry.path()).value_or(""));
  }
  for (const auto& [place, text] : places) {
    EXPECT_THAT(text, testing::Not(testing::HasSubstr(password))) << place << " holds the password";
    EXPECT_THAT(text, testing::Not(testing::HasSubstr(access_token))) << place << " holds the character's token";
    EXPECT_THAT(text, testing::Not(testing::HasSubstr(account_token))) << place << " holds the account's token";
  }
}

}  // namespace
}  // namespace tavu
