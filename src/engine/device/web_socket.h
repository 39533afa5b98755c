#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace tavu {

/// A client connection for text messages over ws or wss (certificates are checked). It has no
/// thread: the main thread drives it with `Poll`. Destruction drops the connection.
class WebSocket {
 public:
  struct Event {
    /// `Closed` always comes last, also after an `Error` or a failure to connect.
    enum class Kind { Opened, Message, Error, Closed };
    Kind kind;
    std::string text;  ///< The message or the error.
  };

  /// Starts connecting.
  explicit WebSocket(const std::string& url);
  ~WebSocket();

  /// Advances the connection without blocking and takes the oldest event. On a stepped clock only `WaitForAll`
  /// advances it, between frames.
  std::optional<Event> Poll();

  /// Queues a message; what is sent while connecting leaves once the connection is open. `answered`: the peer answers
  /// it, so that a stepped clock waits for the answer.
  void Send(std::string text, bool answered = true);
  /// Says goodbye after the queued messages.
  void Close();

  /// Blocks while the connection is opening or closing.
  void Settle(std::chrono::milliseconds patience);

  /// For a stepped clock, between frames: settles every socket, and waits up to `patience` for the answer on those
  /// that have just sent a message that is answered.
  static void WaitForAll(std::chrono::milliseconds patience = std::chrono::milliseconds(100));

 private:
  class Connection;
  std::unique_ptr<Connection> connection_;
};

}  // namespace tavu
