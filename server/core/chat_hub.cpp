#include "server/core/chat_hub.h"

#include <algorithm>

#include "data/wire/wire_codec.h"
#include "engine/core/json.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "engine/device/codecs.h"
#include "server/core/features.h"

namespace tavu::server {
namespace {

constexpr int kFirstGuildRoom = 100000;
/// A voice is ten seconds of four-byte samples at 9000 a second, compressed and in Base64; what is longer than this
/// is kept here and passed on as its key, for each listener to fetch when they play it.
constexpr std::size_t kLargestVoice = 10 * 9000 * 4;
constexpr std::size_t kLongestVoiceText = kLargestVoice * 4 / 3 + 1024;
constexpr std::size_t kVoicePassedWhole = 8 * 1024;
constexpr float kLongestVoiceSeconds = 10;
/// Read up to before anything was said.
constexpr char kLongAgo[] = "2000-01-01 00:00:00";

/// A voice kept for fetching, with whom it was for.
struct kept_voice : Record {
  TAVU_REFLECTED(kept_voice);
  std::string key;
  std::string content;
  float length = 0;
  int sender_id = 0;
  int receiver_id = 0;
  int room_id = 0;
  int server_id = 0;
  std::string timestamp;
};
TAVU_REFLECT(kept_voice, Record, key, content, length, sender_id, receiver_id, room_id, server_id, timestamp);

void RequireVoice(const chat_message_info& message) {
  Require(message.content.size() <= kLongestVoiceText, "That voice is too long.", ErrorCode::BadRequest);
  const std::optional<std::string> bytes = codecs::Base64Decode(message.content);
  Require(bytes && WireCodec::DeCompressBytes(*bytes, kLargestVoice).has_value(), "That is no voice.",
          ErrorCode::BadRequest);
  Require(message.length >= 1 && message.length <= kLongestVoiceSeconds, "A voice lasts one to ten seconds.",
          ErrorCode::BadRequest);
}

}  // namespace

TAVU_REFLECT(offline_chat_message, Record, message);

void ChatHub::OnMessage(Request& request, Listener::SocketId socket, const std::string& text) {
  try {
    const Ref<chat_common_info> message = RecordFromJson<chat_common_info>(text);
    if (message->type == "login") return Login(request, socket, *message);
    if (message->type == "ping") return SendCommon(socket, "pong");

    Require(members_.contains(socket), "Join a chat room first.", ErrorCode::BadToken);
    if (message->type == "pong") {
      members_[socket].owes_pong = false;
    } else if (message->type == "say") {
      Say(request, members_[socket], *RecordFromJson<chat_message_info>(text));
    } else if (message->type == "voice_data") {
      SendVoice(request, socket, members_[socket], message->target_desc);
    } else {
      throw Refusal("The practice server doesn't serve that chat message.", ErrorCode::NotServed);
    }
  } catch (const Refusal& refusal) {
    SendCommon(socket, "reply", static_cast<int>(refusal.Code()), refusal.what());
  } catch (const std::runtime_error&) {
    SendCommon(socket, "reply", static_cast<int>(ErrorCode::BadRequest), "The chat message is malformed.");
  }
}

void ChatHub::OnHeartbeat() {
  for (auto& [socket, member] : members_) {
    if (std::exchange(member.owes_pong, true)) {
      listener_.Drop(socket);
    } else {
      SendCommon(socket, "ping");
    }
  }
}

void ChatHub::OnSessionStarted(const KeptReplies::Session& session) {
  std::erase_if(members_, [&](const auto& entry) {
    const Member& member = entry.second;
    const bool ended = member.character_id == session.character_id && member.token_digest != session.token_digest;
    if (ended) listener_.Drop(entry.first);
    return ended;
  });
}

void ChatHub::Login(Request& request, Listener::SocketId socket, const chat_common_info& message) {
  const std::vector<std::string> credentials = Split(message.target_desc, ',');
  request.Authenticate(ParseInt(credentials.back()), credentials.front());
  const Player me = request.Me();
  const int room = message.target_id;
  // Without a room the socket only hears what is published to the character, such as payments.
  if (room == 0) {
  } else if (room >= kFirstGuildRoom) {
    Require(room == me.Info().guild_id, "That is not your guild's channel.");
  } else {
    const Ref<chat_room_config> configured = request.tables.dict_chat_room_config.Get(room);
    Require(configured, "There is no such chat room.", ErrorCode::BadRequest);
    Require(me.Meets(configured->condition), "That chat room is not open to you yet.");
  }
  members_[socket] = {request.CharacterId(), request.Session()->token_digest, me.Info().server_id, room};
  SendCommon(socket, "login", room);
}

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
  if (is_voice) {
    RequireVoice(message);
  } else {
    RequireFits(message.content, request.tables.s_chat_setting->max_text_length, "chat line");
  }
  const character_info& info = request.Character(sender.character_id).Info();
  const bool is_private = message.receiver_id != 0;
  if (is_private) {
    Require(message.receiver_id != info.id && request.Character(message.receiver_id).Exists(),
            "There is no one of that number to talk to.", ErrorCode::BadRequest);
  }
  SignAs(request, message, info);
  message.server_id = sender.server_id;
  message.receiver_group_id = is_private ? 0 : sender.room_id;
  if (is_voice) message.length = std::clamp(message.length, 0.0f, kLongestVoiceSeconds);

  chat_message_info passed = message;
  if (is_voice && message.content.size() > kVoicePassedWhole) {
    auto kept = MakeRef<kept_voice>();
    kept->key = "voice_data_" + ToText(info.id) + "_" + message.timestamp;
    kept->content = message.content;
    kept->length = message.length;
    kept->sender_id = info.id;
    kept->receiver_id = message.receiver_id;
    kept->room_id = message.receiver_group_id;
    kept->server_id = sender.server_id;
    kept->timestamp = message.timestamp;
    request.store.Shared<kept_voice>().Add(kept);
    passed.message_type = "voice_redis";
    passed.content = kept->key;
  }

  const Player receiver = request.Character(message.receiver_id);
  const bool blocked = is_private && receiver.Rows<friends_info>().Find([&](const friends_info& row) {
    return row.target_character_id == info.id && row.relationship == kBlocked;
  }) != nullptr;
  const std::string text = RecordToJson(passed);
  bool heard = false;
  for (const auto& [socket, member] : members_) {
    const bool hears = is_private
                           ? (member.character_id == message.receiver_id && !blocked) || member.character_id == info.id
                           : member.server_id == sender.server_id && member.room_id == sender.room_id;
    if (!hears) continue;
    listener_.Send(socket, text);
    heard |= member.character_id == message.receiver_id;
  }
  if (is_private && !blocked) DeliverPrivate(request, passed, heard);
}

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
  chat_recent_info& recent = receiver.FindOrAdd(&chat_recent_info::target_id, message.sender_id);
  recent.character_id = receiver.Id();
  recent.target_name = message.sender_name;
  recent.target_avatar = message.sender_avatar;
  if (recent.readtime.empty()) recent.readtime = kLongAgo;
  recent.activetime = message.timestamp;
  recent.enable = 1;
  if (heard) return;
  auto kept = request.store.Shared<offline_chat_message>(receiver.Id());
  auto row = MakeRef<offline_chat_message>();
  row->message = RecordToJson(message);
  kept.Add(row);
  const int most = request.tables.s_chat_setting->offline_message_max;
  while (kept.Count() > most) kept.RemoveAt(0);
}

void ChatHub::SendVoice(Request& request, Listener::SocketId socket, const Member& member, const std::string& key) {
  const Ref<kept_voice> voice =
      Require(request.store.Shared<kept_voice>().Find([&](const kept_voice& each) { return each.key == key; }),
              "That voice is no longer kept.");
  const bool for_them = voice->receiver_id != 0
                            ? member.character_id == voice->receiver_id || member.character_id == voice->sender_id
                            : member.server_id == voice->server_id && member.room_id == voice->room_id;
  Require(for_them, "That voice was not for you.");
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
  message.message_type = "voice";
  message.content = voice->content;
  message.length = voice->length;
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
  for (const auto& [socket, member] : members_) {
    if (member.character_id == character_id) listener_.Send(socket, text);
  }
}

void ChatHub::SendCommon(Listener::SocketId socket, std::string type, int target_id, std::string target_desc) {
  chat_common_info message;
  message.type = std::move(type);
  message.target_id = target_id;
  message.target_desc = std::move(target_desc);
  listener_.Send(socket, RecordToJson(message));
}

}  // namespace tavu::server
