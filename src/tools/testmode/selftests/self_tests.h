#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/device/web_socket.h"
#include "engine/scene/component.h"

namespace tavu {

/// Checks the bus when its scene starts: three handlers of no, one and two arguments subscribed under the names of the
/// event groups, each event broadcast once, every handler that wasn't called or got a wrong value reported as a
/// "Unit test failure - " error, and all three unsubscribed again.
class MessagerTest final : public Component {
  TAVU_REFLECTED(MessagerTest);

 public:
  void AddListener();
  void BroadcastMsg();
  void Removelistener();

  void TestEventCall();
  void TestEventCallFloat(float value);
  void TestEventCallIntFloat(int intvalue, float floatvalue);

  bool hasCalled = false;

 private:
  void OnStarted() override;
};

/// Tries the chat server's socket by hand: connect, log in to room 1, say a fixed line to everyone, close. It answers
/// the server's pings and logs all it hears. Its connection is its own, apart from the game's chat.
class ChatDemo final : public Component {
  TAVU_REFLECTED(ChatDemo);

 public:
  ChatDemo();
  ~ChatDemo() override;

  /// Starts connecting, without waiting.
  void Open();
  /// Starts closing, without waiting.
  void Close();
  void Send(std::string str);

  void OnOpen();
  void OnMessage(const std::string& data);
  void OnError(const std::string& message);
  void OnClose();

  /// Draws the buttons in this frame's immediate pass.
  void Draw();

  bool wsConnected = false;
  Vec2 scrollPosition{0, 0};
  /// The row that the next button takes.
  int button_line = 0;

 private:
  void OnStarted() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void Update() override;

  std::unique_ptr<WebSocket> ws_;
};

/// Registers the self-test and demo components, which their scenes carry.
void RegisterSelfTests();

}  // namespace tavu
