#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace tavu::server {

struct HttpCall {
  bool is_post = false;
  /// Percent-decoded, from its leading '/', without the query.
  std::string path;
  std::string body;
};

struct HttpAnswer {
  /// In place of a status: closes the connection without answering.
  static constexpr int kHangUp = 0;
  /// In place of a status: holds the connection without answering until the client gives up.
  static constexpr int kStall = -1;

  int status = 200;
  std::string body;
};

/// What the listener takes from its clients; docs/practice-server.md gives the values.
struct ListenerLimits {
  /// Open connections, sockets included. One more makes the one that has waited longest for its request close, or is
  /// turned away if none waits.
  int connections = 512;
  /// For a request to arrive whole, a socket's handshake, and an answer to be taken.
  std::chrono::milliseconds read_timeout = std::chrono::seconds(30);
  /// A socket that has heard nothing for this long is closed, and so is a held call. A chat member answers the hub's
  /// pings well within it.
  std::chrono::milliseconds idle_timeout = std::chrono::seconds(90);
};

/// Serves HTTP and WebSocket on one loopback port. Everything, the handlers included, runs on its one thread.
class Listener {
 public:
  using SocketId = int;
  /// Gives a call its answer, once, from any thread.
  using Respond = std::function<void(HttpAnswer)>;
  struct Handlers {
    std::function<void()> on_start;
    std::function<HttpAnswer(const HttpCall&)> on_http;
    /// In place of `on_http`, for calls whose answer may take a while: the others are served meanwhile.
    std::function<void(HttpCall, Respond)> on_call;
    std::function<void(SocketId, const std::string& text)> on_message;
    std::function<void(SocketId)> on_closed;
    /// Every half minute.
    std::function<void()> on_heartbeat;
  };

  /// Takes the port (0 for any free one), or throws. Connections wait until `Start`.
  explicit Listener(int port, ListenerLimits limits = {});
  /// Drops every connection.
  ~Listener();

  int Port() const;
  void Start(Handlers handlers);

  /// Runs `work` on the listener's thread. May be called on any thread.
  void Post(std::function<void()> work);

  /// These may be called on any thread, and ignore a socket that has gone.
  void Send(SocketId socket, std::string text);
  void Drop(SocketId socket);

 private:
  class Loop;
  std::unique_ptr<Loop> loop_;
};

}  // namespace tavu::server
