#include "server/core/kept_replies.h"

#include <algorithm>

namespace tavu::server {
namespace {

/// A client sends one request at a time and repeats only the latest, but a copy held up on the way may come after
/// the requests behind it.
constexpr std::size_t kKeptPerSession = 4;

}  // namespace

const std::string* KeptReplies::Find(const Session& session, std::string_view number) const {
  const auto kept = by_character_.find(session.character_id);
  if (kept == by_character_.end() || kept->second.token_digest != session.token_digest) return nullptr;
  const auto& replies = kept->second.replies;
  const auto found = std::ranges::find(replies, number, &std::pair<std::string, std::string>::first);
  return found == replies.end() ? nullptr : &found->second;
}

void KeptReplies::Keep(const Session& session, std::string number, std::string reply) {
  Kept& kept = by_character_[session.character_id];
  if (kept.token_digest != session.token_digest) kept = {.token_digest = session.token_digest};
  kept.replies.emplace_back(std::move(number), std::move(reply));
  if (kept.replies.size() > kKeptPerSession) kept.replies.pop_front();
}

}  // namespace tavu::server
