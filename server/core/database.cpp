/*
 * Stores the server's records, counters and kept replies in one SQLite file, with the public
 * methods all going through `Query` on one connection. When a commit leaves the write-ahead log
 * long enough, a hook sets a flag and wakes a second thread, which copies the log into the file on
 * its own connection. The mutex guards only that flag, not the queries. Outside `InTransaction`
 * each statement commits by itself, so writes that belong together must be wrapped in it.
 */
#include "server/core/database.h"

#include <sqlite3.h>

#include <stdexcept>

#include "engine/core/text.h"

namespace tavu::server {
namespace {

// How long a statement waits for another connection's lock before it fails as busy.
constexpr int kBusyMilliseconds = 2000;
/// SQLite's own threshold for copying its log into the file: a thousand pages, 4 MB.
constexpr int kCheckpointPages = 1000;

}  // namespace

Database::Database(const std::filesystem::path& file) : connection_(nullptr, sqlite3_close) {
  std::filesystem::create_directories(file.parent_path());
  sqlite3* connection = nullptr;
  const int status = sqlite3_open(file.c_str(), &connection);
  // SQLite can hand back a connection even when opening fails, so it is owned before the status is
  // checked.
  connection_.reset(connection);
  if (status != SQLITE_OK) throw std::runtime_error("Cannot open " + file.string() + ": " + sqlite3_errstr(status));
  // It holds password hashes.
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  sqlite3_busy_timeout(connection, kBusyMilliseconds);
  // The file itself remembers this mode, so the checkpoint thread's connection uses the log too.
  Query("PRAGMA journal_mode = WAL");
  // With a write-ahead log, this syncs at checkpoints rather than at each commit: a power cut may
  // lose the last commits, but doesn't corrupt the file.
  Query("PRAGMA synchronous = NORMAL");
  Query("CREATE TABLE IF NOT EXISTS records (type TEXT, owner INTEGER, json TEXT NOT NULL, PRIMARY KEY (type, owner))");
  Query("CREATE TABLE IF NOT EXISTS sequences (name TEXT PRIMARY KEY, value INTEGER NOT NULL)");
  // A reply that a newer one has made stale has the time of that; the latest has none.
  Query(
      "CREATE TABLE IF NOT EXISTS kept_replies (character_id INTEGER, number TEXT, session TEXT NOT NULL, "
      "stale_since INTEGER, reply TEXT NOT NULL, PRIMARY KEY (character_id, number))");

  // In place of SQLite's own checkpoints, which would run on the server's thread as a transaction ends.
  sqlite3_wal_hook(
      connection,
      [](void* self, sqlite3*, const char*, int pages) {
        // `pages` is the length of the whole log, not what this commit added: 999 does nothing,
        // 1000 wakes the thread. The hook runs on the committing thread, so it only leaves a note.
        if (pages >= kCheckpointPages) {
          auto& database = *static_cast<Database*>(self);
          const std::scoped_lock lock(database.checkpoint_mutex_);
          database.checkpoint_due_ = true;
          database.log_grown_.notify_one();
        }
        // Any other value would surface as an error of the statement that committed, although its
        // commit stands.
        return SQLITE_OK;
      },
      this);
  // Started once the file is in log mode and the hook is set. The path is captured by copy, since
  // the parameter is gone once the constructor returns.
  checkpointer_ = std::jthread([this, file](std::stop_token stop) { Checkpoint(file, stop); });
}

void Database::Checkpoint(const std::filesystem::path& file, std::stop_token stop) {
  sqlite3* connection = nullptr;
  const int status = sqlite3_open(file.c_str(), &connection);
  const std::unique_ptr<sqlite3, int (*)(sqlite3*)> own(connection, sqlite3_close);
  if (status != SQLITE_OK) return;
  sqlite3_busy_timeout(connection, kBusyMilliseconds);
  // A connection learns that the file keeps a log once it has read it.
  sqlite3_exec(connection, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  // The flag is checked before sleeping, so a wake-up sent during a copy isn't lost. The wait
  // gives false only when a stop is requested and nothing is due: a checkpoint already due is
  // still made at shutdown.
  for (std::unique_lock lock(checkpoint_mutex_); log_grown_.wait(lock, stop, [this] { return checkpoint_due_; });) {
    // Cleared before the copy, so that growth during it asks for another.
    checkpoint_due_ = false;
    lock.unlock();
    // Passive: it waits for no transaction, and copies what the others no longer need.
    sqlite3_wal_checkpoint_v2(connection, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    lock.lock();
  }
}

void Database::InTransaction(const std::function<void()>& work) {
  // Takes the write lock at once, so any wait for another writer happens before `work` starts.
  // Calls can't be nested: SQLite refuses a second BEGIN, and that throws before the `try`.
  Query("BEGIN IMMEDIATE");
  try {
    work();
    Query("COMMIT");
  } catch (...) {
    // Some errors make SQLite roll back by itself. A second ROLLBACK would then throw and hide the
    // first exception.
    if (!sqlite3_get_autocommit(connection_.get())) Query("ROLLBACK");
    throw;
  }
}

std::optional<std::string> Database::Load(std::string_view type, int owner) {
  std::vector<std::string> found = Query("SELECT json FROM records WHERE type = ? AND owner = ?", {type, owner});
  return found.empty() ? std::nullopt : std::optional(std::move(found.front()));
}

void Database::Save(std::string_view type, int owner, std::string_view rows) {
  Query("REPLACE INTO records VALUES (?, ?, ?)", {type, owner, rows});
}

std::vector<int> Database::Owners(std::string_view type) {
  std::vector<int> owners;
  for (const std::string& owner : Query("SELECT owner FROM records WHERE type = ? ORDER BY owner", {type})) {
    owners.push_back(ParseInt(owner));
  }
  return owners;
}

void Database::Erase(std::string_view type, int owner) {
  Query("DELETE FROM records WHERE type = ? AND owner = ?", {type, owner});
}

int Database::NextInSequence(std::string_view name) {
  // A new name inserts 1; later calls hit the conflict and return 2, 3 and so on. If the
  // surrounding transaction rolls back, the number is given out again.
  return ParseInt(
      Query("INSERT INTO sequences VALUES (?, 1) ON CONFLICT DO UPDATE SET value = value + 1 RETURNING value", {name})
          .at(0));
}

std::optional<std::string> Database::KeptReply(int character_id, std::string_view session, std::string_view number) {
  std::vector<std::string> found =
      Query("SELECT reply FROM kept_replies WHERE character_id = ? AND number = ? AND session = ?",
            {character_id, number, session});
  return found.empty() ? std::nullopt : std::optional(std::move(found.front()));
}

void Database::KeepReply(int character_id, std::string_view session, std::string_view number, std::string_view reply,
                         std::int64_t now, std::int64_t stale_before) {
  // Only the latest reply has no time yet, so earlier ones keep the time they first went stale.
  // With `now` 100 and `stale_before` 40, the former latest is marked 100 and stays, while one
  // marked 30 is deleted below.
  Query("UPDATE kept_replies SET stale_since = ? WHERE character_id = ? AND stale_since IS NULL", {now, character_id});
  Query("DELETE FROM kept_replies WHERE character_id = ? AND (session != ? OR stale_since < ?)",
        {character_id, session, stale_before});
  Query("REPLACE INTO kept_replies VALUES (?, ?, ?, NULL, ?)", {character_id, number, session, reply});
}

void Database::ForgetReplies(int character_id) {
  Query("DELETE FROM kept_replies WHERE character_id = ?", {character_id});
}

std::vector<std::string> Database::Query(const char* sql,
                                         std::initializer_list<std::variant<std::int64_t, std::string_view>> values) {
  const auto fail = [&] { throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(connection_.get())); };

  sqlite3_stmt* statement = nullptr;
  // Only the first statement of `sql` is compiled, so each call must pass exactly one.
  if (sqlite3_prepare_v2(connection_.get(), sql, -1, &statement, nullptr) != SQLITE_OK) fail();
  const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> finalizer(statement, sqlite3_finalize);

  int index = 0;
  for (const auto& value : values) {
    if (const auto* text = std::get_if<std::string_view>(&value)) {
      // Bound without a copy: the caller's text must outlive the statement, which it does because
      // the statement is finalized before this method returns.
      sqlite3_bind_text(statement, ++index, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
    } else {
      sqlite3_bind_int64(statement, ++index, std::get<std::int64_t>(value));
    }
  }

  std::vector<std::string> results;
  for (int status; (status = sqlite3_step(statement)) != SQLITE_DONE;) {
    if (status != SQLITE_ROW) fail();
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    // SQLite's pointer holds only until the next step, hence the copy. A NULL column becomes an
    // empty string.
    results.emplace_back(text ? text : "");
  }
  return results;
}

}  // namespace tavu::server
