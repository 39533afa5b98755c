/*
 * Carries one request from its token check to its reply text. `Authenticate` or `StartSession`
 * fixes the character, the token's digest and the clock; the operation then edits lists through
 * the store, and `Finish` saves what changed and joins it with the resent types, the side reply
 * and the obtained items into one JSON text. The kept reply is looked up inside `Authenticate`, so
 * `AnswerRepeats` has to set the number before it.
 */
#include "server/core/request.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include <fmt/format.h>

#include "data/data_storage.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "server/core/secrets.h"

namespace tavu::server {
namespace {

constexpr int kDayStartHour = 5;
/// Stands in for the session's token in a kept reply, which is saved; the token itself never is.
constexpr std::string_view kTokenStandIn = "[access token]";

/// A character's session. Tokens are never saved, so no other reply can carry one by mistake.
struct character_session : Record {
  TAVU_REFLECTED(character_session);
  std::string token_digest;
};
TAVU_REFLECT(character_session, void, token_digest);

/// How far a character's clock runs ahead of the server's, by the GM's time jumps.
struct character_clock : Record {
  TAVU_REFLECTED(character_clock);
  int minutes_ahead = 0;
};
TAVU_REFLECT(character_clock, void, minutes_ahead);

// Asks whether the client's data has a slot of that name: prefix "my_", a type named T and suffix
// "_arr" look for "my_T_arr".
bool ClientHasSlot(std::string_view prefix, const TypeInfo& type, std::string_view suffix = "") {
  return DataStorage::Instance().FindSlot(fmt::format("{}{}{}", prefix, type.Name(), suffix)) != nullptr;
}

}  // namespace

// `now` is declared before `served_at_`, so it is initialized first and both start from a single
// reading of the clock.
Request::Request(const Features& features, const ContentTables& content, Database& database)
    : now(Time::LocalNow()),
      features(features),
      content(content),
      tables(content.rows),
      store(database),
      served_at_(now),
      kept_(database) {}

Player Request::Me() { return Character(Require(character_id_, "Enter a character first.", ErrorCode::BadToken)); }

std::vector<int> Request::CharacterIds() {
  return store.Owners(character_info::StaticType(), ListKey::Scope::Character);
}

void Request::Authenticate(int character_id, std::string access_token) {
  const Player claimed = Character(character_id);
  const Ref<character_session> session = claimed.Rows<character_session>().First();
  std::string digest = TokenDigest(access_token);
  // The session is tested before its digest is read, as a character without one gives null. The
  // members below are set only once this has passed, so a refused token leaves the request without
  // a character.
  Require(session && claimed.Exists() && SameSecret(session->token_digest, digest), kSessionEnded, ErrorCode::BadToken);
  character_id_ = character_id;
  access_token_ = std::move(access_token);
  token_digest_ = std::move(digest);
  authenticated_ = true;
  SetClock();
  if (!number_.empty()) kept_reply_ = kept_.Find(*Session(), number_);
}

DateTime Request::NowOf(int character_id) {
  const Ref<character_clock> clock = Character(character_id).Rows<character_clock>().First();
  // Counted from `served_at_` and not from `now`, so that setting the clock twice doesn't add the
  // lead twice. With a lead of 90 minutes, a request served at 12:00 reads 13:30; without a clock
  // record the lead is 0.
  return served_at_.AddMinutes(clock ? clock->minutes_ahead : 0);
}

void Request::SetClock() { now = NowOf(character_id_); }

void Request::MoveClockOn(int minutes) {
  Require(minutes >= 0, "Time only goes forward.", ErrorCode::BadRequest);
  int& ahead = Me().One<character_clock>().minutes_ahead;
  // Added in 64 bits and then capped: 2147483600 minutes and 100 more would overflow an int, and
  // stay at 2147483647 instead.
  ahead = static_cast<int>(std::min<std::int64_t>(std::int64_t{ahead} + minutes, INT_MAX));
  SetClock();
}

std::optional<KeptReplies::Session> Request::Session() const {
  if (token_digest_.empty()) return std::nullopt;
  return KeptReplies::Session{character_id_, token_digest_};
}

void Request::StartSession(int character_id) {
  // Set before `Me()` is called below, which refuses while the id is 0.
  character_id_ = character_id;
  access_token_ = NewToken();
  token_digest_ = TokenDigest(access_token_);
  // The character has one session record, so writing over its digest is what makes the earlier
  // token stop matching.
  Me().One<character_session>().token_digest = token_digest_;
  started_session_ = true;
  SetClock();
  kept_.Forget(character_id);
}

void Request::EndCharacter(int character_id) {
  Character(character_id).Rows<character_session>().Clear();
  Character(character_id).Rows<character_clock>().Clear();
  kept_.Forget(character_id);
  ended_.push_back(character_id);
}

void Request::SendMine(const TypeInfo& type) { resent_.push_back(&type); }

void Request::SendProfile(int character_id) {
  for (const StoreSlot& slot : DataStorage::Instance().Slots()) {
    const std::string_view key = DataStorage::KeyForStorage(slot.RecordName());
    // Only "dict_" slots whose records are keyed by a character's id, or by their own id, can hold
    // rows about another character.
    if (!slot.Name().starts_with("dict_") || (key != "id" && key != "character_id")) continue;
    const AnyRecordList rows = Character(character_id).Rows(slot.RowType());
    if (!rows.empty()) reply.SendOthers(slot.RowType(), rows);
  }
}

// Picks the form in which the client holds the type. A type that fits no branch is left out
// silently, though its changes have been saved.
void Request::AddMine(Reply& to, const TypeInfo& type) {
  const AnyRecordList rows = Me().Rows(type);
  if (&type == &character_info::StaticType()) {
    // A copy takes the token, so that the character's own record never holds it.
    const auto info = MakeRef<character_info>(Me().Info());
    info->access_token = access_token_;
    to.Send(info);
  } else if (ClientHasSlot("my_", type, "_arr")) {
    // Sent even when empty, whereas the single slot below is left alone when there are no rows.
    to.SendAll(type, rows);
  } else if (ClientHasSlot("my_", type) && !rows.empty()) {
    rows.Count() == 1 ? to.Send(rows.RowAt(0)) : to.SendAll(type, rows);
  }
}

std::string Request::Finish() {
  // Nothing was done again, so nothing has changed.
  if (kept_reply_) return Replace(*kept_reply_, kTokenStandIn, access_token_);
  std::vector<const TypeInfo*> mine = resent_;
  // Saving also tells what to send: lists of other characters and shared ones are written here but
  // not added to the reply.
  for (const ListKey& key : store.Save()) {
    if (key.scope == ListKey::Scope::Character && key.owner == character_id_) mine.push_back(key.type);
  }
  // Brings the character record to the front and leaves the others in their order.
  std::ranges::stable_partition(mine, [](const TypeInfo* type) { return type == &character_info::StaticType(); });

  Reply whole;
  for (const TypeInfo* type : mine) AddMine(whole, *type);
  whole.Append(reply);
  if (!obtained.empty()) whole.SendAll(obtained);
  std::string text = whole.ToJson();
  // A request before entering, or one that starts a session, checks no token and so is never answered again.
  if (!number_.empty() && authenticated_ && !keep_no_copy_) {
    kept_.Keep(*Session(), number_, Replace(text, access_token_, kTokenStandIn), served_at_);
  }
  return text;
}

// Five hours are taken off before the time of day is dropped: 04:59 on the 10th becomes 23:59 on
// the 9th and counts as the 9th, while 05:00 counts as the 10th.
DateTime GameDay(DateTime time) { return time.AddHours(-kDayStartHour).Date(); }

bool ClaimHolds(std::string_view day, DateTime today) {
  const std::optional<DateTime> noted = DateTime::TryParse(day);
  // A text that doesn't parse as a date holds no claim.
  return noted && *noted >= today;
}

std::optional<DateTime> DayOfClaimSavedBefore(Request& request, int character_id, std::string_view time) {
  const DateTime today = GameDay(request.ServerNow());
  const std::optional<DateTime> written = DateTime::TryParse(time);
  if (!written || GameDay(*written) < today) return std::nullopt;
  // Takes the character's lead off the time. With a lead of two days and today the 10th, noon on
  // the 12th gives the 10th; noon on the 10th would give the 8th, which the maximum raises to the
  // 10th.
  return std::max(today, GameDay(*written - (request.NowOf(character_id) - request.ServerNow())));
}

}  // namespace tavu::server
