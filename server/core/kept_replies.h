#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace tavu::server {

/// The replies to each session's latest requests. A client sends a request again, under the same number, when its
/// reply was lost or came damaged; the request may well have been carried out, so the repeat is answered as the first
/// sending was, and nothing is done twice.
class KeptReplies {
 public:
  /// A character's session, named by the digest of its access token.
  struct Session {
    int character_id = 0;
    std::string token_digest;
  };

  /// Null unless the session's request of that number was carried out lately.
  const std::string* Find(const Session& session, std::string_view number) const;
  /// Forgets the oldest of the session's replies beyond the few that are kept, and all those of an earlier session.
  void Keep(const Session& session, std::string number, std::string reply);

 private:
  struct Kept {
    std::string token_digest;
    /// Number and reply, oldest first.
    std::deque<std::pair<std::string, std::string>> replies;
  };

  std::map<int, Kept> by_character_;
};

}  // namespace tavu::server
