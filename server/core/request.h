#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/date_time.h"
#include "server/core/content_tables.h"
#include "server/core/kept_replies.h"
#include "server/core/player.h"
#include "server/core/reply.h"
#include "server/core/store.h"

namespace tavu {
struct Operation;
}

namespace tavu::server {

class Features;

/// One request's view of the server, inside its transaction.
class Request {
 public:
  Request(const Features& features, const ContentTables& content, Database& database);

  /// The character that sent the request.
  Player Me();
  /// Any character. Changes to another one are saved but not sent.
  Player Character(int id) { return {*this, id}; }
  /// Those that existed when the request began, ascending.
  std::vector<int> CharacterIds();
  /// 0 for an operation that needs no character.
  int CharacterId() const { return character_id_; }

  /// Checks an access token, or refuses; the request is then that character's.
  void Authenticate(int character_id, std::string access_token);
  /// Makes the request that character's under a new access token, which ends its earlier session.
  void StartSession(int character_id);
  /// For a character that is deleted: its session, its clock and its kept replies go, and its sockets are closed once
  /// the request is kept.
  void EndCharacter(int character_id);
  /// The characters that `EndCharacter` has ended.
  const std::vector<int>& EndedCharacters() const { return ended_; }

  /// Before serving: a request sent again under the same `number` is answered with the reply to its first sending.
  void AnswerRepeats(std::string number) { number_ = std::move(number); }
  /// Once the token has been checked: the reply to this request's first sending, if that was carried out; null for a
  /// request that is new.
  const std::string* KeptReply() const { return kept_reply_ ? &*kept_reply_ : nullptr; }
  /// The session whose token has been checked, or that this request has started, if any.
  std::optional<KeptReplies::Session> Session() const;
  bool StartedSession() const { return started_session_; }
  /// For a reply that hands out a secret, which is never saved: such a request is carried out again if it comes again.
  void KeepNoCopy() { keep_no_copy_ = true; }

  /// Moves the requester's clock on for good, `now` with it: what runs comes that much nearer its end, and what is
  /// kept by the day turns with the day.
  void MoveClockOn(int minutes);

  /// Sends the requester's records of that type even if they don't change.
  template <class T>
  void SendMine() {
    SendMine(T::StaticType());
  }
  void SendMine(const TypeInfo& type);
  /// Sends, under "dict_", all that the client keeps about other characters: what a profile or a rival is built from.
  void SendProfile(int character_id);

  /// Saves the changes and gives the reply's text: the character record first, on which the client's binding of the
  /// others depends, and the temporary bag last.
  std::string Finish();

  /// The requester's time, the same throughout the request: the server's, moved on by the character's time jumps once
  /// the character is known. Only `MoveClockOn` changes it.
  DateTime now;
  /// The server's own time, the same for every requester however far their clocks were moved: what the players of a
  /// guild share turns its day by it.
  DateTime ServerNow() const { return served_at_; }
  /// Another character's time, as its own requests read `now`: what its records say of its own clock is measured
  /// against it.
  DateTime NowOf(int character_id);
  /// The operation being served, as the table declares it; null until it is known.
  const Operation* operation = nullptr;
  const Features& features;
  const ContentTables& content;
  const PrototypeStorage& tables;
  Store store;
  /// For records other than the requester's own changes.
  Reply reply;
  /// What `Player::Give` has announced.
  RecordList<temp_bag_info> obtained;

 private:
  void AddMine(Reply& to, const TypeInfo& type);

  /// The requester's clock from the character on.
  void SetClock();

  /// The server's own time, by which kept replies age whoever's they are.
  const DateTime served_at_;
  int character_id_ = 0;
  std::string access_token_;
  std::string token_digest_;
  KeptReplies kept_;
  std::string number_;
  std::optional<std::string> kept_reply_;
  bool authenticated_ = false;
  bool started_session_ = false;
  bool keep_no_copy_ = false;
  std::vector<const TypeInfo*> resent_;
  std::vector<int> ended_;
};

/// The date of the game day, which begins at 05:00.
DateTime GameDay(DateTime time);
/// Whether a claim noted for the game day `day` (a `GameDay` as text) holds on `today`: on its own day, and on any day
/// before it, which a server's clock reads once moved back; so a claim is not paid again before its day has passed.
bool ClaimHolds(std::string_view day, DateTime today);
/// The game day to note for a claim saved before claims were noted by the server's day, told by its record's time on
/// the character's clock; none when that time is of a day before the server's, on which it was surely not made. The
/// clock runs as far ahead of the server's as its time jumps put it, and never behind, so any other claim is taken as
/// made today, or on the later day its time less the clock's lead reads, which only a server's clock moved back since
/// gives.
std::optional<DateTime> DayOfClaimSavedBefore(Request& request, int character_id, std::string_view time);

}  // namespace tavu::server
