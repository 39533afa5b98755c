#include "server/core/kept_replies.h"

#include "server/core/database.h"

namespace tavu::server {
namespace {

/// The client sends one request at a time and sends again only the one whose reply it awaits, for as long as the
/// player will, so the latest reply is kept while its session lasts. A copy of an earlier one that was held up on the
/// way still comes within the client's time-out (20 s) and the server's for a request to arrive (30 s) of the newer one
/// being sent; its reply is kept for twice that.
constexpr std::int64_t kLateCopySeconds = 2 * (20 + 30);

}  // namespace

std::optional<std::string> KeptReplies::Find(const Session& session, std::string_view number) const {
  return database_.KeptReply(session.character_id, session.token_digest, number);
}

void KeptReplies::Keep(const Session& session, std::string_view number, std::string_view reply, DateTime now) {
  const std::int64_t seconds = now.UnixSeconds();
  database_.KeepReply(session.character_id, session.token_digest, number, reply, seconds, seconds - kLateCopySeconds);
}

void KeptReplies::Forget(int character_id) { database_.ForgetReplies(character_id); }

}  // namespace tavu::server
