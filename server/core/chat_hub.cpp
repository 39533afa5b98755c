#include "server/core/chat_hub.h"

#include "engine/core/json.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "server/core/features.h"

namespace tavu::server {
namespace {

/// "text", "voice" and the like.
constexpr int kLongestMessageType = 32;

}  // namespace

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
  members_[socket] = {request.CharacterId(), request.Session()->token_digest, request.Me().Info().server_id,
                      message.target_id};
  SendCommon(socket, "login", message.target_id);
}

void ChatHub::Say(Request& request, const Member& sender, chat_message_info& message) {
  RequireFits(message.content, request.tables.s_chat_setting->max_text_length, "chat line");
  RequireFits(message.message_type, kLongestMessageType, "chat line's kind");
  const character_info& info = request.Character(sender.character_id).Info();
  const bool is_private = message.receiver_id != 0;
  message.id = request.store.NextId("chat_message_info");
  message.server_id = sender.server_id;
  message.sender_id = info.id;
  message.sender_name = info.name;
  message.sender_avatar = info.avatar;
  message.sender_extra = "vip=" + ToText(info.is_vip);
  message.receiver_group_id = is_private ? 0 : sender.room_id;
  message.timestamp = request.now.ToString();

  const std::string text = RecordToJson(message);
  for (const auto& [socket, member] : members_) {
    const bool hears = is_private ? member.character_id == message.receiver_id || member.character_id == info.id
                                  : member.server_id == sender.server_id && member.room_id == sender.room_id;
    if (hears) listener_.Send(socket, text);
  }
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
