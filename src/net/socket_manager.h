#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/device/web_socket.h"
#include "engine/scene/component.h"

namespace tavu {

struct chat_common_info;
struct chat_message_info;

/// Where socket messages go that belong to higher layers.
class ISocketMessages {
 public:
  virtual ~ISocketMessages() = default;

  /// A scrolling announcement, as the JSON text of a `UIRunsInfo`.
  virtual void OnRuns(const std::string& json) = 0;
  /// Comes before "Server_pay_result", so that the payment manager can start listening.
  virtual void OnPublish() = 0;
};

/// The one WebSocket, for chat, announcements and payment results. Once the server has confirmed a room, a dropped
/// connection is opened again, after ever longer pauses.
class SocketManager : public Component {
 public:
  static SocketManager& Instance();

  void SetMessages(Ref<ISocketMessages> messages) { messages_ = std::move(messages); }

  const std::string& Url() const { return url_; }
  bool connected() const { return wsConnected_; }
  /// The room that the server has confirmed, or 0.
  int RoomId() const { return room_id_; }

  int target_room_id() const { return target_room_id_; }

  /// With a room, returns at once and logs in when the connection opens; with none, waits until it has opened.
  void Open(std::string url, int target_room_id);
  /// Also stops reconnection.
  void Close(bool async);

  void Login(int room_id);
  /// To the room when `receiver_id` is 0. `length` is a voice message's, in seconds.
  void Say(const std::string& content, int receiver_id = 0, const std::string& msgtype = "text", float length = 0);
  void GetVoice(const std::string& voice_redis);

  /// These do nothing without a connection.
  void SendMessage(const chat_message_info& message);
  void SendCommon(const chat_common_info& message);
  /// `answered`: the server answers it, which a stepped clock waits for.
  void Send(std::string text, bool answered = true);

  /// Logs in with the deployment's test token.
  bool debug = false;

 private:
  static constexpr float kConnectTryIntervalMin = 5;

  void Update() override;

  void HandleEvents();
  void FinishClosing();
  void Reconnect();
  void OnOpen();
  void OnClose(bool was_open);
  void ParseMessage(const std::string& text);

  std::unique_ptr<WebSocket> ws_;
  /// Connections that were given up and are still saying goodbye.
  std::vector<std::unique_ptr<WebSocket>> closing_;
  Ref<ISocketMessages> messages_;
  std::string url_;
  int target_room_id_ = 0;
  int room_id_ = 0;
  float lastConnectTry_ = 0;
  float connectTryInterval_ = kConnectTryIntervalMin;
  bool wsConnected_ = false;
};

}  // namespace tavu
