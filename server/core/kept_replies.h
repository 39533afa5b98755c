#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/date_time.h"

namespace tavu::server {

class Database;

/// The replies to a session's requests, in `server.db`. A client sends a request again, under the same number, when its
/// reply was lost or came damaged; the request may well have been carried out, so the repeat is answered as the first
/// sending was, and nothing is done twice. They are read and kept in the request's own transaction.
class KeptReplies {
 public:
  /// A character's session, named by the digest of its access token.
  struct Session {
    int character_id = 0;
    std::string token_digest;
  };

  explicit KeptReplies(Database& database) : database_(database) {}

  /// Nothing unless the session's request of that number was carried out, and may still come again.
  std::optional<std::string> Find(const Session& session, std::string_view number) const;
  /// Also forgets what can no longer come again: the replies of the character's earlier sessions, and those that a
  /// newer request of the session has long made stale.
  void Keep(const Session& session, std::string_view number, std::string_view reply, DateTime now);
  /// When a character's session ends.
  void Forget(int character_id);

 private:
  Database& database_;
};

}  // namespace tavu::server
