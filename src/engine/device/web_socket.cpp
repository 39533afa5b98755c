/*
 * Runs WebSocket clients over plain TCP or TLS without a thread of their own: a connection's
 * handlers run only while the caller is inside `Poll`, `Settle` or `WaitForAll`. Connecting goes
 * through name lookup, TCP, TLS for wss and the WebSocket handshake; from then on one chain of
 * reads and one of writes keep themselves going. What happens, network failures included, is
 * queued as events, which `Poll` hands out one at a time.
 */
#include "engine/device/web_socket.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <deque>
#include <functional>
#include <variant>
#include <vector>

#include "engine/core/time.h"
#include "engine/device/url.h"

namespace tavu {
namespace {

namespace asio = boost::asio;
namespace websocket = boost::beast::websocket;
using asio::ip::tcp;
using boost::system::error_code;
using Kind = WebSocket::Event::Kind;
using PlainStream = websocket::stream<tcp::socket, false>;
using TlsStream = websocket::stream<asio::ssl::stream<tcp::socket>, false>;
using Clock = std::chrono::steady_clock;

// Counted from a connection's construction, not from each wait: one that is 0.5 s old is waited
// for up to 1.5 s more, and one older than 2 s not at all.
constexpr std::chrono::seconds kSteppedPatience{2};

}  // namespace

class WebSocket::Connection {
 public:
  /// Never freed: a socket may be destroyed after the statics.
  static std::vector<Connection*>& All() {
    static auto* const all = new std::vector<Connection*>;
    return *all;
  }

  // An address that can't be parsed leaves an empty scheme, so it ends like any other wrong one,
  // with an error and a close event waiting for `Poll`.
  explicit Connection(const std::string& address) : url_(Url::Parse(address).value_or(Url{})) {
    All().push_back(this);
    if (url_.scheme == "wss") {
      tls_.emplace(asio::ssl::context::tls_client);
      tls_->set_default_verify_paths();
      tls_->set_verify_mode(asio::ssl::verify_peer);
      stream_.emplace<TlsStream>(io_, *tls_);
    } else if (url_.scheme != "ws") {
      End("Not a ws or wss address: " + address);
      return;
    }
    const std::string port = !url_.port.empty() ? url_.port : tls_ ? "443" : "80";
    resolver_.async_resolve(url_.host, port, [this](error_code error, const auto& endpoints) {
      if (Failed(error)) return;
      asio::async_connect(Socket(), endpoints, [this](error_code failure, const tcp::endpoint&) {
        if (!Failed(failure)) OnConnected();
      });
    });
  }

  ~Connection() { std::erase(All(), this); }

  std::optional<Event> Poll() {
    // On a stepped clock the connection moves on only between frames, so that how soon the peer answers never decides
    // in which frame it is heard.
    if (!Time::IsDateStepped()) TakeIn();
    if (events_.empty()) return std::nullopt;
    Event event = std::move(events_.front());
    events_.pop_front();
    return event;
  }

  void Send(std::string text, bool answered) {
    if (state_ == State::Closed || state_ == State::Closing) return;
    outbox_.push_back(std::move(text));
    awaits_answer_ |= answered;
    // The text being written stays at the front of the queue, so a size of 1 means that no write
    // is under way; Beast allows only one at a time. Texts queued while connecting go out after
    // the handshake.
    if (state_ == State::Open && outbox_.size() == 1) WriteNext();
  }

  // A connection still being made is dropped at once, with its queued texts. An open one first
  // sends what is queued, and `WriteNext` then starts the closing handshake.
  void Close() {
    if (state_ == State::Connecting) End("");
    if (state_ != State::Open) return;
    state_ = State::Closing;
    if (outbox_.empty()) WriteNext();
  }

  void Settle(Clock::time_point deadline) {
    RunWhile([this] { return state_ == State::Connecting || state_ == State::Closing; }, deadline);
  }

  void WaitForPeer(std::chrono::milliseconds patience) {
    Settle(started_ + kSteppedPatience);
    RunWhile([this] { return awaits_answer_; }, Clock::now() + patience);
    // An answer that didn't come in time isn't waited for again at the next call.
    awaits_answer_ = false;
    TakeIn();
  }

 private:
  enum class State { Connecting, Open, Closing, Closed };
  // Type-erased handlers keep Beast's templates to one instance for each kind of stream.
  using Handler = std::function<void(error_code)>;
  using SizedHandler = std::function<void(error_code, size_t)>;

  /// Whatever has come or gone meanwhile, without waiting.
  void TakeIn() {
    // A context that has run out of work stays stopped and would run nothing more until restarted.
    io_.restart();
    io_.poll();
  }

  void RunWhile(const std::function<bool()>& condition, Clock::time_point deadline) {
    io_.restart();
    while (condition() && io_.run_one_until(deadline) > 0) {
    }
  }

  tcp::socket& Socket() {
    return std::visit([](auto& s) -> tcp::socket& { return boost::beast::get_lowest_layer(s); }, stream_);
  }

  void OnConnected() {
    error_code ignored;
    Socket().set_option(tcp::no_delay(true), ignored);
    auto* secure = std::get_if<TlsStream>(&stream_);
    if (secure == nullptr) return Upgrade();
    auto& layer = secure->next_layer();
    // Both must be set before the handshake: the name sent lets a server with several hosts choose
    // its certificate, and the callback refuses a certificate issued for another host.
    SSL_set_tlsext_host_name(layer.native_handle(), url_.host.c_str());
    layer.set_verify_callback(asio::ssl::host_name_verification(url_.host));
    layer.async_handshake(asio::ssl::stream_base::client, [this](error_code error) {
      if (!Failed(error)) Upgrade();
    });
  }

  void Upgrade() {
    Handler opened = [this](error_code error) {
      if (Failed(error)) return;
      state_ = State::Open;
      events_.push_back({Kind::Opened, ""});
      ReadNext();
      WriteNext();
    };
    const std::string host = url_.port.empty() ? url_.host : url_.host + ":" + url_.port;
    std::visit(
        [&](auto& stream) {
          stream.set_option(websocket::stream_base::timeout::suggested(boost::beast::role_type::client));
          stream.async_handshake(host, url_.target, std::move(opened));
        },
        stream_);
  }

  void ReadNext() {
    SizedHandler received = [this](error_code error, size_t) {
      if (Failed(error)) return;
      events_.push_back({Kind::Message, boost::beast::buffers_to_string(inbox_.data())});
      // The next read appends to the buffer, so an old message left in it would run into the new
      // one.
      inbox_.clear();
      awaits_answer_ = false;
      ReadNext();
    };
    std::visit([&](auto& stream) { stream.async_read(inbox_, std::move(received)); }, stream_);
  }

  void WriteNext() {
    if (!outbox_.empty()) {
      SizedHandler sent = [this](error_code error, size_t) {
        if (Failed(error)) return;
        outbox_.pop_front();
        WriteNext();
      };
      // The buffer only points at the text, which must stay in place until it is sent; adding to
      // the back of a deque doesn't move it.
      const asio::const_buffer text = asio::buffer(std::as_const(outbox_.front()));
      std::visit([&](auto& stream) { stream.async_write(text, std::move(sent)); }, stream_);
    } else if (state_ == State::Closing) {
      Handler closed = [this](error_code) { End(""); };
      std::visit([&](auto& s) { s.async_close(websocket::close_code::normal, std::move(closed)); }, stream_);
    }
  }

  // True even without an error once closed: a lookup that finishes after `Close` must not go on to
  // connect. While closing, pending operations may fail, and that counts as orderly.
  bool Failed(error_code error) {
    if (error) {
      const bool orderly = error == websocket::error::closed || state_ == State::Closing;
      End(orderly ? "" : error.message());
    }
    return state_ == State::Closed;
  }

  void End(const std::string& error) {
    if (state_ == State::Closed) return;
    state_ = State::Closed;
    awaits_answer_ = false;
    error_code ignored;
    // Closing the socket cancels what is pending on it; those handlers still run later, and stop
    // at `Failed`.
    Socket().close(ignored);
    if (!error.empty()) events_.push_back({Kind::Error, error});
    events_.push_back({Kind::Closed, ""});
  }

  Url url_;
  // Declared before the resolver and the streams, so that it outlives them. Handlers still waiting
  // when it is destroyed are dropped without being called, so none sees a half-destroyed
  // connection.
  asio::io_context io_;
  tcp::resolver resolver_{io_};
  std::optional<asio::ssl::context> tls_;
  std::variant<PlainStream, TlsStream> stream_{std::in_place_type<PlainStream>, io_};
  boost::beast::flat_buffer inbox_;
  std::deque<std::string> outbox_;
  std::deque<Event> events_;
  State state_ = State::Connecting;
  bool awaits_answer_ = false;
  Clock::time_point started_ = Clock::now();
};

WebSocket::WebSocket(const std::string& url) : connection_(std::make_unique<Connection>(url)) {}
WebSocket::~WebSocket() = default;

std::optional<WebSocket::Event> WebSocket::Poll() { return connection_->Poll(); }
void WebSocket::Send(std::string text, bool answered) { connection_->Send(std::move(text), answered); }
void WebSocket::Close() { connection_->Close(); }

void WebSocket::Settle(std::chrono::milliseconds patience) { connection_->Settle(Clock::now() + patience); }

void WebSocket::WaitForAll(std::chrono::milliseconds patience) {
  // They are waited for in turn, each with the full patience: three silent peers at 100 ms can
  // take 300 ms.
  for (Connection* connection : Connection::All()) connection->WaitForPeer(patience);
}

}  // namespace tavu
