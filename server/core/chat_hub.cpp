/*
 * Carries chat over sockets: a login ties a socket to a character and a room, and later lines are
 * checked, signed with the server's own data and sent to the members who may hear them. The member
 * map is the state shared by the hub's methods; names, guilds, voices and undelivered lines are
 * read from the request's store when needed. A long voice is stored once and announced by a key,
 * which a listener sends back to get the sound. Two lists name each stored voice, its sender's and
 * its room's, and both must change together with the data.
 */
#include "server/core/chat_hub.h"

#include <algorithm>
#include <vector>

#include "data/wire/wire_codec.h"
#include "engine/core/json.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "engine/device/codecs.h"
#include "server/core/features.h"

namespace tavu::server {
namespace {

// Room numbers from here up are guild ids themselves; lower ones are looked up in the chat room
// table.
constexpr int kFirstGuildRoom = 100000;
/// A voice is ten seconds of four-byte samples at 9000 a second, compressed and in Base64; what is longer than this
/// is kept here and passed on as its key, for each listener to fetch when they play it.
constexpr std::size_t kLargestVoice = 10 * 9000 * 4;
// Base64 writes four characters for three bytes, so 360,000 bytes become 480,000 characters, with
// 1,024 to spare.
constexpr std::size_t kLongestVoiceText = kLargestVoice * 4 / 3 + 1024;
// Counted in Base64 characters: a voice of exactly 8,192 still travels inside its line, and one of
// 8,193 is stored.
constexpr std::size_t kVoicePassedWhole = 8 * 1024;
constexpr float kLongestVoiceSeconds = 10;
/// Read up to before anything was said.
constexpr char kLongAgo[] = "2000-01-01 00:00:00";

/// What a player can make the server keep of their voices: the newest of each sender and of each room, and one every
/// few seconds. A sender's voices thus take at most ten of the largest, 4.7 MB.
constexpr int kVoicesKeptPerSender = 10;
constexpr int kVoicesKeptPerRoom = 30;
constexpr int kSecondsBetweenKeptVoices = 3;

/// A kept voice's data, alone in its list, so that keeping one writes only it.
struct kept_voice : Record {
  TAVU_REFLECTED(kept_voice);
  std::string content;
  float length = 0;
};
TAVU_REFLECT(kept_voice, Record, content, length);

/// A kept voice as its sender's list and its room's list name it: whose it is, for whom, and which `kept_voice` list
/// holds it.
struct voice_entry : Record {
  TAVU_REFLECTED(voice_entry);
  int voice = 0;
  std::string key;
  int sender_id = 0;
  // Zero for a voice said to a room; otherwise the room_id is zero, and the receiver decides which
  // list the voice goes in.
  int receiver_id = 0;
  int room_id = 0;
  int server_id = 0;
  std::string timestamp;
};
TAVU_REFLECT(voice_entry, Record, voice, key, sender_id, receiver_id, room_id, server_id, timestamp);

/// The same, in the list of the room that heard it.
struct room_voice : voice_entry {
  TAVU_REFLECTED(room_voice);
};
TAVU_REFLECT(room_voice, voice_entry);

RecordList<voice_entry> SentBy(Request& request, int sender_id) { return request.store.Shared<voice_entry>(sender_id); }
/// A room's list is the room's id; a private voice's room is its receiver, named negative so as not to meet a room.
int RoomOf(const voice_entry& voice) { return voice.receiver_id != 0 ? -voice.receiver_id : voice.room_id; }
// Private voices to character 7 lie in list -7, those said in room 7 in list 7.
RecordList<room_voice> HeardIn(Request& request, const voice_entry& voice) {
  return request.store.Shared<room_voice>(RoomOf(voice));
}
// The list's number leaves the server out, so voices from room 3 of two servers lie in one list.
// Comparing the server as well keeps one server's voices from using up the other's bound.
bool SameRoom(const voice_entry& a, const voice_entry& b) {
  return RoomOf(a) == RoomOf(b) && a.server_id == b.server_id;
}

// The voice is taken by value because callers pass a row of the very lists that are cut here; a
// reference could dangle after the first RemoveIf, while the second still needs its number and
// room.
void Forget(Request& request, voice_entry voice) {
  request.store.DropShared<kept_voice>(voice.voice);
  SentBy(request, voice.sender_id).RemoveIf([&](const voice_entry& each) { return each.voice == voice.voice; });
  HeardIn(request, voice).RemoveIf([&](const voice_entry& each) { return each.voice == voice.voice; });
}

/// Before a voice is read: its sender keeps one every few seconds.
void RequireVoiceRate(Request& request, int sender_id) {
  // Keep appends, so the last row is the newest. A sender with no stored voice, or with a time
  // that can't be parsed, may go ahead; after one at 12:00:00 the next is taken from 12:00:03.
  const Ref<voice_entry> last = SentBy(request, sender_id).Last();
  const std::optional<DateTime> time = last ? DateTime::TryParse(last->timestamp) : std::nullopt;
  Require(!time || request.now >= time->AddSeconds(kSecondsBetweenKeptVoices),
          "Wait a moment before you send another voice.", ErrorCode::NotAllowed);
}

/// Keeps the voice, dropping the oldest of its sender's and of its room's past their bounds.
void Keep(Request& request, voice_entry entry, const chat_message_info& message) {
  entry.voice = request.store.NextId("kept_voice");
  // Room is made before the new row is added: the loop stops at nine or fewer, so the sender ends
  // with at most ten. The first row is the oldest.
  while (SentBy(request, entry.sender_id).Count() >= kVoicesKeptPerSender) {
    Forget(request, *SentBy(request, entry.sender_id).First());
  }
  const auto inRoom = [&](const voice_entry& each) { return SameRoom(each, entry); };
  // Only rows of the same room and server count, and Find returns the oldest of them. It may be
  // another sender's voice, which Forget then also takes from that sender's list.
  while (static_cast<int>(HeardIn(request, entry).FindAll(inRoom).size()) >= kVoicesKeptPerRoom) {
    Forget(request, *HeardIn(request, entry).Find(inRoom));
  }
  const auto data = MakeRef<kept_voice>();
  data->content = message.content;
  data->length = message.length;
  request.store.Shared<kept_voice>(entry.voice).Add(data);
  SentBy(request, entry.sender_id).Add(MakeRef<voice_entry>(entry));
  // The room's row has its own type because sender 3 and room 3 share a number: the type is what
  // tells their lists apart. The assignment below copies the common part into it.
  const auto heard = MakeRef<room_voice>();
  static_cast<voice_entry&>(*heard) = entry;
  HeardIn(request, entry).Add(heard);
}

// The cheap size check comes first, so that no oversized text is decoded. Decompression is capped
// at the largest voice too, since a small input can unpack to a huge one.
void RequireVoice(const chat_message_info& message) {
  Require(message.content.size() <= kLongestVoiceText, "That voice is too long.", ErrorCode::BadRequest);
  const std::optional<std::string> bytes = codecs::Base64Decode(message.content);
  Require(bytes && WireCodec::DeCompressBytes(*bytes, kLargestVoice).has_value(), "That is no voice.",
          ErrorCode::BadRequest);
  // Written as two conditions that must hold, so a length that is not a number is refused as well.
  Require(message.length >= 1 && message.length <= kLongestVoiceSeconds, "A voice lasts one to ten seconds.",
          ErrorCode::BadRequest);
}

}  // namespace

TAVU_REFLECT(offline_chat_message, Record, message);

// Any kind but "say" is parsed a second time, as the common record. Every refusal thrown on the
// way ends here as a "reply" whose target_id is the error code.
void ChatHub::OnMessage(Request& request, Listener::SocketId socket, const std::string& text) {
  try {
    // A line, which may carry a voice, is read once; the other kinds are short.
    const Ref<chat_message_info> line = RecordFromJson<chat_message_info>(text);
    if (line->type == "say") {
      // This must precede members_[socket], which would otherwise add an empty member for a socket
      // that never logged in.
      Require(members_.contains(socket), "Join a chat room first.", ErrorCode::BadToken);
      return Say(request, members_[socket], *line);
    }
    const Ref<chat_common_info> message = RecordFromJson<chat_common_info>(text);
    if (message->type == "login") return Login(request, socket, *message);
    if (message->type == "ping") return SendCommon(socket, "pong");

    Require(members_.contains(socket), "Join a chat room first.", ErrorCode::BadToken);
    if (message->type == "pong") {
      members_[socket].owes_pong = false;
    } else if (message->type == "voice_data") {
      SendVoice(request, socket, members_[socket], message->target_desc);
    } else {
      throw Refusal("The practice server doesn't serve that chat message.", ErrorCode::NotServed);
    }
  } catch (const Refusal& refusal) {
    SendCommon(socket, "reply", static_cast<int>(refusal.Code()), refusal.what());
  } catch (const std::runtime_error&) {
    // Parsing errors carry no code of their own, so the client gets BadRequest and a fixed text
    // instead of the exception's words.
    SendCommon(socket, "reply", static_cast<int>(ErrorCode::BadRequest), "The chat message is malformed.");
  }
}

void ChatHub::OnHeartbeat() {
  for (auto& [socket, member] : members_) {
    // The exchange marks a pong as owed and tells whether one was owed already. The first beat
    // sends a ping, a pong clears the mark, and a second beat that still finds it drops the
    // socket.
    if (std::exchange(member.owes_pong, true)) {
      // The member is not erased here, as that would break the loop over the map; OnClosed erases
      // it.
      listener_.Drop(socket);
    } else {
      SendCommon(socket, "ping");
    }
  }
}

void ChatHub::OnSessionStarted(const KeptReplies::Session& session) {
  std::erase_if(members_, [&](const auto& entry) {
    const Member& member = entry.second;
    // A socket with the new session's digest stays, so only those of the character's other
    // sessions go.
    const bool ended = member.character_id == session.character_id && member.token_digest != session.token_digest;
    if (ended) listener_.Drop(entry.first);
    return ended;
  });
}

void ChatHub::OnCharacterGone(int character_id) {
  std::erase_if(members_, [&](const auto& entry) {
    const bool gone = entry.second.character_id == character_id;
    if (gone) listener_.Drop(entry.first);
    return gone;
  });
}

void ChatHub::Login(Request& request, Listener::SocketId socket, const chat_common_info& message) {
  const std::vector<std::string> credentials = Split(message.target_desc, ',');
  // The first comma-separated field is the credential and the last is the character's number.
  // Authenticate comes before Me and the room checks, which work on the character it establishes.
  request.Authenticate(ParseInt(credentials.back()), credentials.front());
  const Player me = request.Me();
  const int room = message.target_id;
  // Without a room the socket only hears what is published to the character, such as payments.
  if (room == 0) {
  } else if (room >= kFirstGuildRoom) {
    // The guild's id is the number of its room, so one comparison settles whether the channel is
    // theirs.
    Require(room == me.Info().guild_id, "That is not your guild's channel.");
  } else {
    const Ref<chat_room_config> configured = request.tables.dict_chat_room_config.Get(room);
    Require(configured, "There is no such chat room.", ErrorCode::BadRequest);
    Require(me.Meets(configured->condition), "That chat room is not open to you yet.");
  }
  // A second login on the same socket replaces the whole entry: it moves the member to the new
  // room and clears an owed pong.
  members_[socket] = {request.CharacterId(), request.Session()->token_digest, me.Info().server_id, room};
  SendCommon(socket, "login", room);
}

// Checks come first, then signing, storing and sending, so that a refused line leaves nothing
// behind. The message is changed in place, and what the client wrote about its sender is
// overwritten.
void ChatHub::Say(Request& request, const Member& sender, chat_message_info& message) {
  // A name changed with an item, announced to the room. Lines are signed with the name the server holds, so only the
  // sender's own name is taken, and nothing is passed on.
  if (message.message_type == "cmd_update_name") {
    Require(message.content == request.Character(sender.character_id).Info().name, "That is not your name.");
    return;
  }
  const bool is_voice = message.message_type == "voice";
  Require(message.message_type == "text" || is_voice, "The practice server carries texts and voices.",
          ErrorCode::BadRequest);
  const bool is_private = message.receiver_id != 0;
  // Membership is checked again for each line, as the guild may have changed since login. A
  // private line needs no room.
  Require(is_private || InItsRoom(request, sender), "You are no longer in that guild.", ErrorCode::NotAllowed);
  const bool kept = is_voice && message.content.size() > kVoicePassedWhole;
  // The rate is checked before RequireVoice, which has to decode and unpack the whole sound.
  if (kept) RequireVoiceRate(request, sender.character_id);
  if (is_voice) {
    RequireVoice(message);
  } else {
    RequireFits(message.content, request.tables.s_chat_setting->max_text_length, "chat line");
  }
  const character_info& info = request.Character(sender.character_id).Info();
  if (is_private) {
    // A private line to oneself is refused, as is one to a number that no character has.
    Require(message.receiver_id != info.id && request.Character(message.receiver_id).Exists(),
            "There is no one of that number to talk to.", ErrorCode::BadRequest);
  }
  SignAs(request, message, info);
  // SignAs has just written the character's server; the one noted at login replaces it, as the
  // hearing test below compares that one. The room likewise comes from the login, not from the
  // client.
  message.server_id = sender.server_id;
  message.receiver_group_id = is_private ? 0 : sender.room_id;
  if (is_voice) message.length = std::clamp(message.length, 0.0f, kLongestVoiceSeconds);

  // Two versions from here on: the message keeps the sound for Keep, while the copy that listeners
  // get may carry just the key.
  chat_message_info passed = message;
  if (kept) {
    voice_entry entry;
    // SignAs must have run, as it sets the timestamp. Sender 7 gives "voice_data_7_" and the time,
    // a form that SendVoice takes apart again; the seconds required between stored voices keep one
    // sender's keys distinct.
    entry.key = "voice_data_" + ToText(info.id) + "_" + message.timestamp;
    entry.sender_id = info.id;
    entry.receiver_id = message.receiver_id;
    entry.room_id = message.receiver_group_id;
    entry.server_id = sender.server_id;
    entry.timestamp = message.timestamp;
    Keep(request, entry, message);
    passed.message_type = "voice_redis";
    passed.content = entry.key;
  }

  const Player receiver = request.Character(message.receiver_id);
  // The receiver's own rows decide, not the sender's. For a room line the receiver is 0 and the
  // rows are not read.
  const bool blocked = is_private && receiver.Rows<friends_info>().Find([&](const friends_info& row) {
    return row.target_character_id == info.id && row.relationship == kBlocked;
  }) != nullptr;
  const std::string text = RecordToJson(passed);
  bool heard = false;
  for (const auto& [socket, member] : members_) {
    // A private line reaches the receiver's sockets in whatever room they are, and the sender's
    // own as an echo. A blocked sender still gets that echo, and no error.
    const bool hears =
        is_private
            ? (member.character_id == message.receiver_id && !blocked) || member.character_id == info.id
            : member.server_id == sender.server_id && member.room_id == sender.room_id && InItsRoom(request, member);
    if (!hears) continue;
    listener_.Send(socket, text);
    heard |= member.character_id == message.receiver_id;
  }
  // A blocked line leaves no trace with the receiver: neither a recent partner nor a stored line.
  if (is_private && !blocked) DeliverPrivate(request, passed, heard);
}

bool ChatHub::InItsRoom(Request& request, const Member& member) {
  if (member.room_id < kFirstGuildRoom) return true;
  // The guild is read from the store instead of the member entry, which only knows the login. A
  // character without a row counts as outside.
  const Ref<character_info> info = request.Character(member.character_id).Rows<character_info>().First();
  return info && info->guild_id == member.room_id;
}

// Content, message type, receiver and length stay as they were given, so the caller must have
// checked them before.
void SignAs(Request& request, chat_message_info& message, const character_info& sender) {
  message.id = request.store.NextId("chat_message_info");
  message.type = "say";
  message.server_id = sender.server_id;
  message.sender_id = sender.id;
  message.sender_name = sender.name;
  message.sender_avatar = sender.avatar;
  message.sender_extra = "vip=" + ToText(sender.is_vip);
  message.sender_connection = 0;
  message.timestamp = request.now.ToString();
}

void DeliverPrivate(Request& request, const chat_message_info& message, bool heard) {
  const Player receiver = request.Character(message.receiver_id);
  // There is one row for each partner, found by the sender's number, so further lines refresh it
  // instead of adding more.
  chat_recent_info& recent = receiver.FindOrAdd(&chat_recent_info::target_id, message.sender_id);
  recent.character_id = receiver.Id();
  recent.target_name = message.sender_name;
  recent.target_avatar = message.sender_avatar;
  // Only a row never read gets the early date; an existing read time stays, and the line counts as
  // unread because its activetime is later.
  if (recent.readtime.empty()) recent.readtime = kLongAgo;
  recent.activetime = message.timestamp;
  recent.enable = 1;
  if (heard) return;
  auto kept = request.store.Shared<offline_chat_message>(receiver.Id());
  auto row = MakeRef<offline_chat_message>();
  // A stored voice is kept here as its key only, so it can't be played once its sender's or its
  // room's bound has pushed it out.
  row->message = RecordToJson(message);
  kept.Add(row);
  // The oldest lines go first: with a limit of 50, the 51st pushes out row 0.
  const int most = request.tables.s_chat_setting->offline_message_max;
  while (kept.Count() > most) kept.RemoveAt(0);
}

void ForgetVoices(Request& request, int character_id) {
  // A blank entry with just the receiver set is enough for RoomOf to find the list of voices sent
  // to the character privately.
  voice_entry to_them;
  to_them.receiver_id = character_id;
  // The entries are copied out first, because Forget removes rows from the very lists that are
  // walked here.
  std::vector<voice_entry> gone;
  for (const Ref<room_voice>& voice : HeardIn(request, to_them)) gone.push_back(*voice);
  for (const Ref<voice_entry>& voice : SentBy(request, character_id)) gone.push_back(*voice);
  for (const voice_entry& voice : gone) Forget(request, voice);
}

void ChatHub::SendVoice(Request& request, Listener::SocketId socket, const Member& member, const std::string& key) {
  // The key names its sender, whose list names the voice.
  const std::vector<std::string> parts = Split(key, '_');
  // A key such as "voice_data_7_2030-06-10 12:00:00" splits into four parts, the third being
  // sender 7. A key of another shape gives sender 0, and the search that follows still needs an
  // exact match.
  const int sender_id = parts.size() == 4 ? TryParseInt(parts[2]).value_or(0) : 0;
  const Ref<voice_entry> voice =
      Require(SentBy(request, sender_id).Find([&](const voice_entry& each) { return each.key == key; }),
              "That voice is no longer kept.");
  // The same rule as for hearing a line in Say, applied to the present: a member who has since
  // moved to another room can't fetch the voice.
  const bool for_them =
      voice->receiver_id != 0
          ? member.character_id == voice->receiver_id || member.character_id == voice->sender_id
          : member.server_id == voice->server_id && member.room_id == voice->room_id && InItsRoom(request, member);
  Require(for_them, "That voice was not for you.");
  const Ref<kept_voice> data =
      Require(request.store.Shared<kept_voice>(voice->voice).First(), "That voice is no longer kept.");
  // Name, avatar and VIP mark are those of today, while the time and the server are those of the
  // voice.
  const character_info& sender = request.Character(voice->sender_id).Info();
  chat_message_info message;
  message.type = "say";
  message.server_id = voice->server_id;
  message.sender_id = voice->sender_id;
  message.sender_name = sender.name;
  message.sender_avatar = sender.avatar;
  message.sender_extra = "vip=" + ToText(sender.is_vip);
  message.receiver_id = voice->receiver_id;
  message.receiver_group_id = voice->room_id;
  // Sent as a plain "voice" with its sound, where the announcement had "voice_redis" and the key.
  message.message_type = "voice";
  message.content = data->content;
  message.length = data->length;
  message.timestamp = voice->timestamp;
  listener_.Send(socket, RecordToJson(message));
}

void ChatHub::Publish(int character_id, int id, int target_id, std::string target_desc) {
  chat_common_info message;
  message.id = id;
  message.type = "publish";
  message.target_id = target_id;
  message.target_desc = std::move(target_desc);
  const std::string text = RecordToJson(message);
  // The room plays no part, so a socket that logged in with room 0 is reached too.
  for (const auto& [socket, member] : members_) {
    if (member.character_id == character_id) listener_.Send(socket, text);
  }
}

// The meaning of target_id depends on the type: the room for "login", the error code for "reply",
// and 0 for "ping" and "pong".
void ChatHub::SendCommon(Listener::SocketId socket, std::string type, int target_id, std::string target_desc) {
  chat_common_info message;
  message.type = std::move(type);
  message.target_id = target_id;
  message.target_desc = std::move(target_desc);
  listener_.Send(socket, RecordToJson(message));
}

}  // namespace tavu::server
