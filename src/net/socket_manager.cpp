/*
 * Drives one WebSocket from the frame update: it polls the socket's events, turns incoming JSON
 * into broadcasts, stored chat messages and calls on the ISocketMessages object, and sends logins
 * and chat out as JSON. Opening with a room leads through OnOpen to Login, and the server's answer
 * to that sets room_id_. A non-zero room_id_ is what lets Reconnect act after a drop, and Close
 * sets it to 0 so that a deliberate close stays closed. A socket that is closed while open moves
 * to closing_ and is polled there until it reports its end.
 */
#include "net/socket_manager.h"

#include <algorithm>

#include "data/data_manager.h"
#include "data/data_storage.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/scene/singleton.h"
#include "net/events.h"
#include "net/protocol_manager.h"
#include "net/redaction.h"
#include "shell/deployment.h"
#include "shell/notify_mgr.h"

namespace tavu {
namespace {

constexpr float kConnectTryIntervalStep = 5;
constexpr float kConnectTryIntervalMax = 60;
constexpr int kPublishPayResult = 1;
constexpr char kNameUpdate[] = "cmd_update_name";
/// The longest that a blocking open or close holds the frame; the connection then goes on in the background.
constexpr std::chrono::seconds kBlockingPatience{5};

chat_common_info Common(std::string type, int target_id, std::string target_desc) {
  chat_common_info message;
  message.type = std::move(type);
  message.server_id = ProtocolManager::server_id();
  message.target_id = target_id;
  message.target_desc = std::move(target_desc);
  return message;
}

/// The answer to a login may repeat its credentials.
std::string WithoutToken(const std::string& text) {
  const Ref<character_info> character = DataStorage::Instance().my_character_info;
  return character ? Replace(text, character->access_token, kRedacted) : text;
}

}  // namespace

SocketManager& SocketManager::Instance() { return Singleton<SocketManager>::FindOrCreate("SocketManager"); }

void SocketManager::Open(std::string url, int target_room_id) {
  // Reconnect arrives here with wsConnected_ false and so skips Close, which would zero room_id_
  // and end the attempts after the first. A socket that is still connecting is simply destroyed
  // when ws_ is replaced.
  if (wsConnected_) Close(false);
  url_ = std::move(url);
  target_room_id_ = target_room_id;
  ws_ = std::make_unique<WebSocket>(url_);
  // With no room the events are handled before returning, so a connection that opens within the
  // patience has already run OnOpen and connected() is true for the caller.
  if (target_room_id < 1) {
    ws_->Settle(kBlockingPatience);
    HandleEvents();
  }
}

void SocketManager::Close(bool async) {
  room_id_ = 0;
  // One that is still connecting goes too, or it would log in and arm the reconnection again.
  std::unique_ptr<WebSocket> socket = std::move(ws_);
  // A socket that never opened is destroyed on this return, with no goodbye and no SocketOnClose.
  if (!std::exchange(wsConnected_, false)) return;
  socket->Close();
  if (!async) socket->Settle(kBlockingPatience);
  // Kept after a blocking close too, because FinishClosing is what reads the Closed event and
  // broadcasts SocketOnClose, in a later update.
  closing_.push_back(std::move(socket));
}

void SocketManager::Login(int room_id) {
  // Travels in target_desc as the access token, a comma and the character id, while target_id
  // carries the room.
  const std::string credentials =
      debug ? Deployment::Current().socketDebugToken
            : fmt::format("{},{}", DataManager::my_access_token(), DataManager::my_character_id());
  SendCommon(Common("login", room_id, credentials));
}

void SocketManager::Say(const std::string& content, int receiver_id, const std::string& msgtype, float length) {
  if (!ws_) return;
  const Ref<character_info> character = DataStorage::Instance().my_character_info;
  chat_message_info message;
  message.type = "say";
  message.server_id = ProtocolManager::server_id();
  message.sender_avatar = character->avatar;
  message.sender_name = character->name;
  message.sender_extra = "vip=" + ToText(character->is_vip);
  message.receiver_id = receiver_id;
  // A receiver of 0 means the room: in room 12, that gives receiver 0 and group 12, while a
  // message to character 7 gives receiver 7 and group 0.
  message.receiver_group_id = receiver_id == 0 ? room_id_ : 0;
  message.message_type = msgtype;
  message.content = content;
  message.length = length;
  SendMessage(message);
}

void SocketManager::GetVoice(const std::string& voice_redis) { SendCommon(Common("voice_data", 0, voice_redis)); }

void SocketManager::SendMessage(const chat_message_info& message) {
  // A new name is only taken, never answered.
  Send(ToJson(message), message.message_type != kNameUpdate);
}

void SocketManager::SendCommon(const chat_common_info& message) { Send(ToJson(message)); }

void SocketManager::Send(std::string text, bool answered) {
  if (ws_) ws_->Send(std::move(text), answered);
}

void SocketManager::Update() {
  // Reconnect comes last so that a Closed event handled in this update has already cleared
  // wsConnected_, and a due attempt can start in the same frame.
  FinishClosing();
  HandleEvents();
  Reconnect();
}

void SocketManager::HandleEvents() {
  // A listener may close or replace the connection.
  while (const std::optional<WebSocket::Event> event = ws_ ? ws_->Poll() : std::nullopt) {
    switch (event->kind) {
      case WebSocket::Event::Kind::Opened:
        OnOpen();
        break;
      case WebSocket::Event::Kind::Message:
        LogInfo(WithoutToken(event->text));
        // An exception from a malformed message stops here, so the events behind it are still
        // handled.
        Guarded("SocketManager.ParseMessage", [&] { ParseMessage(event->text); });
        break;
      case WebSocket::Event::Kind::Error:
        LogInfo("SocketManager.OnError:" + event->text);
        NotifyMgr::Broadcast(Events::SocketOnError, event->text);
        break;
      case WebSocket::Event::Kind::Closed:
        // The socket and the flag are cleared before the listeners run. A listener may therefore
        // call Open from SocketOnClose, and the loop goes on with the new socket.
        ws_.reset();
        OnClose(std::exchange(wsConnected_, false));
        break;
    }
  }
}

void SocketManager::FinishClosing() {
  // Whatever a given-up socket still delivers before its Closed event, messages included, is
  // dropped.
  const auto has_closed = [](const std::unique_ptr<WebSocket>& socket) {
    while (const std::optional<WebSocket::Event> event = socket->Poll()) {
      if (event->kind == WebSocket::Event::Kind::Closed) return true;
    }
    return false;
  };
  // The sockets are erased first and announced afterwards, since a listener may call Close, which
  // adds to closing_ and must not do so during the erasure.
  for (std::size_t closed = std::erase_if(closing_, has_closed); closed > 0; --closed) OnClose(false);
}

void SocketManager::Reconnect() {
  // An attempt that is still connecting counts as not connected, so once the pause is over it is
  // replaced by a new one.
  if (room_id_ < 1 || wsConnected_ || Time::Now() - lastConnectTry_ <= connectTryInterval_) return;
  Open(url_, room_id_);
  // The pause grows by 5 with each attempt: 10 after the first, 15 after the second, and 60 from
  // the eleventh on. OnOpen sets it back to 5.
  connectTryInterval_ = std::min(connectTryInterval_ + kConnectTryIntervalStep, kConnectTryIntervalMax);
  lastConnectTry_ = Time::Now();
  LogInfo("Try reconnect after:" + ToText(connectTryInterval_));
}

void SocketManager::OnOpen() {
  LogInfo("SocketManager.OnOpen");
  wsConnected_ = true;
  connectTryInterval_ = kConnectTryIntervalMin;
  NotifyMgr::Broadcast(Events::SocketOnOpen);
  // Asks for the wanted room; room_id_ changes only when the server's login answer arrives in
  // ParseMessage.
  if (target_room_id_ > 0) Login(target_room_id_);
}

void SocketManager::OnClose(bool was_open) {
  LogInfo("SocketManager.OnClose");
  NotifyMgr::Broadcast(Events::SocketOnClose);
  // Listeners are told 0 while room_id_ keeps its value, which Reconnect needs. Connections that
  // never opened, and those ended through Close, announce no room change here.
  if (was_open) NotifyMgr::Broadcast(Events::StorageRoomId, 0);
}

void SocketManager::ParseMessage(const std::string& text) {
  const JsonDocument json(text);
  chat_common_info common;
  // Read first in the common form, whose type picks the branch. A "say" is read again below from
  // the same document as a full chat message.
  ReadJson(common, json.Root(), {.lenient = true});
  LogInfo("ParseMessage:" + common.type);

  if (common.type == "ping") {
    chat_common_info pong;
    pong.type = "pong";
    Send(ToJson(pong), false);
  } else if (common.type == "reply" && common.target_id > 0) {
    // The code travels in target_id and its text in target_desc. A reply whose target_id is 0
    // matches no branch and is ignored.
    const auto error = MakeRef<error_code>();
    error->code = common.target_id;
    error->desc = common.target_desc;
    DataManager::RaiseError(error);
  } else if (common.type == "runs") {
    if (messages_) messages_->OnRuns(common.target_desc);
  } else if (common.type == "publish") {
    if (messages_) messages_->OnPublish();
    if (common.id == kPublishPayResult)
      NotifyMgr::Broadcast(Events::ServerPayResult, common.target_id, common.target_desc);
  } else if (common.type == "login" && common.target_id > 0) {
    // From here on a dropped connection is reopened. A login answer without a positive room leaves
    // room_id_ as it was.
    room_id_ = common.target_id;
    NotifyMgr::Broadcast(Events::StorageRoomId, room_id_);
  } else if (common.type == "say") {
    const auto message = MakeRef<chat_message_info>();
    ReadJson(*message, json.Root(), {.lenient = true});
    // Stored before the broadcast, so that listeners find the new message in the array.
    DataStorage::Instance().my_chat_message_info_arr.Add(message);
    NotifyMgr::Broadcast(Events::StorageMyChatMessageInfoArr);
  }
}

}  // namespace tavu
