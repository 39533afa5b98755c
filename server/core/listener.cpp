/*
 * Serves loopback connections from one io_context run by a single thread: a connection has its
 * request read, then becomes a WebSocket or gets at most one HTTP answer. No lock guards the maps,
 * peers and outboxes, because once `Start` has launched the thread they are used there alone, and
 * calls from other threads are posted to it. Construction takes the port; `Start` then sets the
 * handlers before it launches the thread.
 */
#include "server/core/listener.h"

#include <algorithm>
#include <deque>
#include <map>
#include <thread>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include "engine/core/log.h"
#include "engine/device/url.h"

namespace tavu::server {
namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
using asio::ip::tcp;
using boost::system::error_code;

constexpr std::size_t kMessageLimit = 8 << 20;
constexpr std::chrono::seconds kHeartbeat{30};
/// With no descriptor left, accepting again at once would only spin.
constexpr std::chrono::milliseconds kAcceptPause{100};

/// One connection: a single HTTP exchange, or a WebSocket. Its pending operation keeps it alive.
struct Peer {
  explicit Peer(tcp::socket socket) : stream(std::move(socket)) {}

  // Ends the peer's pending operations: their handlers run with an error and let go of it. No
  // WebSocket closing handshake is made.
  void Close() {
    error_code ignored;
    boost::beast::get_lowest_layer(stream).socket().close(ignored);
  }

  websocket::stream<boost::beast::tcp_stream, false> stream;
  boost::beast::flat_buffer buffer;
  http::request_parser<http::string_body> request;
  http::response<http::string_body> response;
  // The front is the message being written. It must stay until the write ends, as the write refers
  // to its characters.
  std::deque<std::string> outbox;
  bool awaits_request = true;
};
using PeerPtr = std::shared_ptr<Peer>;

}  // namespace

class Listener::Loop {
 public:
  Loop(int port, ListenerLimits limits)
      : limits_(limits), acceptor_(io_, {asio::ip::address_v4::loopback(), static_cast<unsigned short>(port)}) {}

  // `stop` lets the running handler finish and the join waits for it, so no handler sees members
  // destroyed. A handler must not destroy the loop, since the thread would then join itself.
  ~Loop() {
    io_.stop();
    if (thread_.joinable()) thread_.join();
  }

  int Port() const { return port_; }

  // All this is set up before the thread exists, so `on_start` runs ahead of the first connection;
  // the pending accept and timer keep `run` from returning for lack of work.
  void Start(Handlers handlers) {
    handlers_ = std::move(handlers);
    if (handlers_.on_start) asio::post(io_, handlers_.on_start);
    Accept();
    Beat();
    thread_ = std::thread([this] {
      // A handler's exception costs its own connection, never the server.
      while (!Guarded("Practice server", [this] { io_.run(); })) {
      }
    });
  }

  void Post(std::function<void()> work) { asio::post(io_, std::move(work)); }

  // The look-up happens on the loop's thread, when the work runs. Ids are not reused, so a late
  // call can't reach a newer socket.
  void WithSocket(SocketId id, std::function<void(const PeerPtr&)> action) {
    asio::post(io_, [this, id, action = std::move(action)] {
      if (const auto found = sockets_.find(id); found != sockets_.end()) action(found->second);
    });
  }

  // A stream takes one write at a time, so the end of one starts the next. With A being written
  // and B and C queued, A's end pops it and B goes out; an error ends the chain.
  static void WriteNext(const PeerPtr& peer) {
    peer->stream.async_write(asio::buffer(peer->outbox.front()), [peer](error_code error, std::size_t) {
      peer->outbox.pop_front();
      if (!error && !peer->outbox.empty()) WriteNext(peer);
    });
  }

 private:
  void Accept() {
    acceptor_.async_accept([this](error_code error, tcp::socket socket) {
      if (error == asio::error::no_descriptors || error == boost::system::errc::too_many_files_open_in_system) {
        if (!out_of_descriptors_) LogWarning("Practice server: no descriptor left for a connection");
        out_of_descriptors_ = true;
        pause_.expires_after(kAcceptPause);
        return pause_.async_wait([this](error_code) { Accept(); });
      }
      out_of_descriptors_ = false;
      // Accepts again before looking at the outcome, so a failed or refused connection doesn't end
      // the accepting.
      Accept();
      if (error || !MakeRoom()) return;
      socket.set_option(tcp::no_delay(true), error);
      const auto peer = std::make_shared<Peer>(std::move(socket));
      open_.emplace(++last_peer_, peer);
      ReadRequest(peer);
    });
  }

  /// False if every connection is busy: the new one is then turned away.
  bool MakeRoom() {
    std::erase_if(open_, [](const auto& entry) { return entry.second.expired(); });
    if (std::ssize(open_) < limits_.connections) return true;
    // Keys grow with each arrival, so the first waiting peer found is the oldest.
    for (auto entry = open_.begin(); entry != open_.end(); ++entry) {
      if (const PeerPtr peer = entry->second.lock(); peer && peer->awaits_request) {
        peer->Close();
        // Erased at once, as the closed peer lives on until its read handler has run and would
        // still count.
        open_.erase(entry);
        return true;
      }
    }
    return false;
  }

  void Beat() {
    heartbeat_.expires_after(kHeartbeat);
    heartbeat_.async_wait([this](error_code) {
      // Set again before the handler is called, so a handler that throws doesn't stop the
      // heartbeat.
      Beat();
      if (handlers_.on_heartbeat) handlers_.on_heartbeat();
    });
  }

  void ReadRequest(const PeerPtr& peer) {
    peer->request.body_limit(kMessageLimit);
    peer->stream.next_layer().expires_after(limits_.read_timeout);
    http::async_read(peer->stream.next_layer(), peer->buffer, peer->request, [this, peer](error_code error, size_t) {
      peer->awaits_request = false;
      if (error) return Answer(peer, {400, error.message()});
      auto& request = peer->request.get();
      if (websocket::is_upgrade(request)) return Upgrade(peer);
      // The query is cut off before decoding, so that an encoded '?' stays in the path:
      // "/a%3Fb?c=1" gives "/a?b".
      const std::string target(request.target());
      HttpCall call{.is_post = request.method() == http::verb::post,
                    .path = PercentDecode(target.substr(0, target.find('?'))),
                    .body = std::move(request.body())};
      if (!handlers_.on_call) return Answer(peer, handlers_.on_http(call));
      // The peer stays on this thread: whoever answers may hold the answer on another.
      const std::uint64_t id = ++last_call_;
      // While the answer is awaited no operation is pending, and this entry keeps the peer alive.
      // Once it is erased, a second answer finds nothing.
      waiting_.emplace(id, peer);
      handlers_.on_call(std::move(call), [this, id](HttpAnswer answer) {
        asio::post(io_, [this, id, answer = std::move(answer)]() mutable {
          if (const auto found = waiting_.find(id); found != waiting_.end()) {
            Answer(found->second, std::move(answer));
            waiting_.erase(found);
          }
        });
      });
    });
  }

  void Answer(const PeerPtr& peer, HttpAnswer answer) {
    // With no new operation started, the last reference to the peer goes, and its socket closes.
    if (answer.status == HttpAnswer::kHangUp) return;
    if (answer.status == HttpAnswer::kStall) {
      // Set once, and not again by `Hold`: what the client sends meanwhile doesn't put off the
      // end.
      peer->stream.next_layer().expires_after(limits_.idle_timeout);
      return Hold(peer);
    }
    peer->response.result(answer.status);
    peer->response.keep_alive(false);
    peer->response.body() = std::move(answer.body);
    peer->response.prepare_payload();
    peer->stream.next_layer().expires_after(limits_.read_timeout);
    http::async_write(peer->stream.next_layer(), peer->response, [peer](error_code, std::size_t) {});
  }

  /// The pending read keeps the connection until the client closes it.
  static void Hold(const PeerPtr& peer) {
    peer->buffer.clear();
    peer->stream.next_layer().async_read_some(peer->buffer.prepare(1), [peer](error_code error, std::size_t) {
      if (!error) Hold(peer);
    });
  }

  void Upgrade(const PeerPtr& peer) {
    peer->buffer.clear();
    peer->stream.read_message_max(kMessageLimit);
    // The socket keeps its own time from here on.
    peer->stream.next_layer().expires_never();
    peer->stream.set_option(websocket::stream_base::timeout{
        .handshake_timeout = limits_.read_timeout, .idle_timeout = limits_.idle_timeout, .keep_alive_pings = false});
    peer->stream.async_accept(peer->request.get(), [this, peer](error_code error) {
      if (error) return;
      sockets_[++last_socket_] = peer;
      ReadMessage(last_socket_, peer);
    });
  }

  void ReadMessage(SocketId id, const PeerPtr& peer) {
    peer->stream.async_read(peer->buffer, [this, id, peer](error_code error, std::size_t) {
      // Closing by the client, a time-out and `Drop` all end here, and as no further read starts,
      // `on_closed` is called once.
      if (error) {
        sockets_.erase(id);
        if (handlers_.on_closed) handlers_.on_closed(id);
        return;
      }
      const std::string text = boost::beast::buffers_to_string(peer->buffer.data());
      peer->buffer.clear();
      // The next read starts before the handler runs, so a throw there leaves the socket reading.
      // `text` is a copy because the buffer is already in use again.
      ReadMessage(id, peer);
      handlers_.on_message(id, text);
    });
  }

  const ListenerLimits limits_;
  /// Every connection, by the order of its arrival.
  std::map<std::uint64_t, std::weak_ptr<Peer>> open_;
  std::uint64_t last_peer_ = 0;
  // Declared before the acceptor, the timers and the maps that own peers, so that it outlives
  // them: their sockets need it.
  asio::io_context io_;
  tcp::acceptor acceptor_;
  asio::steady_timer pause_{io_};
  bool out_of_descriptors_ = false;
  // Asks the acceptor, since port 0 lets the system choose; it must therefore be declared after
  // it.
  const int port_ = acceptor_.local_endpoint().port();
  asio::steady_timer heartbeat_{io_};
  Handlers handlers_;
  std::map<SocketId, PeerPtr> sockets_;
  SocketId last_socket_ = 0;
  /// The calls whose answer is awaited.
  std::map<std::uint64_t, PeerPtr> waiting_;
  std::uint64_t last_call_ = 0;
  std::thread thread_;
};

Listener::Listener(int port, ListenerLimits limits) {
  try {
    loop_ = std::make_unique<Loop>(port, limits);
  } catch (const boost::system::system_error& failure) {
    throw std::runtime_error(fmt::format("Cannot listen on port {}: {}", port, failure.code().message()));
  }
}

Listener::~Listener() = default;

int Listener::Port() const { return loop_->Port(); }

void Listener::Start(Handlers handlers) { loop_->Start(std::move(handlers)); }

void Listener::Post(std::function<void()> work) { loop_->Post(std::move(work)); }

void Listener::Send(SocketId socket, std::string text) {
  loop_->WithSocket(socket, [text = std::move(text)](const PeerPtr& peer) {
    peer->outbox.push_back(text);
    // A size of 1 means that no write was under way; otherwise `WriteNext` comes to the new
    // message in turn.
    if (peer->outbox.size() == 1) Loop::WriteNext(peer);
  });
}

void Listener::Drop(SocketId socket) {
  loop_->WithSocket(socket, [](const PeerPtr& peer) { peer->Close(); });
}

}  // namespace tavu::server
