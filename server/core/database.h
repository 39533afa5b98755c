#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

struct sqlite3;

namespace tavu::server {

/// The server's saved state: for each record type and owner, the JSON text of the owner's rows. Failures throw.
class Database {
 public:
  explicit Database(const std::filesystem::path& file);

  /// Keeps all that `work` does, or none of it if it throws.
  void InTransaction(const std::function<void()>& work);

  std::optional<std::string> Load(std::string_view type, int owner);
  void Save(std::string_view type, int owner, std::string_view rows);
  /// Those who have rows of the type, ascending.
  std::vector<int> Owners(std::string_view type);
  /// Forgets an owner's rows of one type.
  void Erase(std::string_view type, int owner);

  /// 1, then 2, and so on, for each name.
  int NextInSequence(std::string_view name);

  /// See `KeptReplies`.
  std::optional<std::string> KeptReply(int character_id, std::string_view session, std::string_view number);
  /// Keeps the session's latest reply. Of the earlier ones, it forgets those made stale before `stale_before`, and
  /// those of other sessions.
  void KeepReply(int character_id, std::string_view session, std::string_view number, std::string_view reply,
                 std::int64_t now, std::int64_t stale_before);
  void ForgetReplies(int character_id);

 private:
  /// The first column of each result row.
  std::vector<std::string> Query(const char* sql,
                                 std::initializer_list<std::variant<std::int64_t, std::string_view>> values = {});

  /// Copies the log of recent transactions into the file, on a connection and a thread of its own, whenever it has
  /// grown: that writes and syncs megabytes, which no request should wait for.
  void Checkpoint(const std::filesystem::path& file, std::stop_token stop);

  std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection_;
  std::mutex checkpoint_mutex_;
  std::condition_variable_any log_grown_;
  bool checkpoint_due_ = false;
  // Last, so that it has stopped before the rest goes.
  std::jthread checkpointer_;
};

}  // namespace tavu::server
