#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "data/wire/wire_codec.h"
#include "engine/device/http.h"
#include "engine/device/web_socket.h"
#include "tests/support/server/live_server.h"

namespace tavu {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using Clock = std::chrono::steady_clock;

/// BZip2 of 250 and of 128 MiB of blanks: 210 and 115 bytes.
constexpr const char* kHugeBomb =
    "QlpoOTFBWSZTWbUiZb8BX44QAMAAAAggADCATUZCoCWpCoCXMUFZJlNZtSJlvwFfjhAAwAAACCAAMIBNRkKgJakKgJcxQVkmU1m1ImW/AV+OEADAAA"
    "AIIAAwgE1GQqAlqQqAlzFBWSZTWbUiZb8BX44QAMAAAAggADCATUZCoCWpCoCXMUFZJlNZtSJlvwFfjhAAwAAACCAAMIBNRkKgJakKgJcxQVkmU1l2"
    "3R4/APoPEBDAAAAIAAggADDMCappoKqQbUCqkHi7kinChIS7TBJw";
constexpr const char* kBomb =
    "QlpoOTFBWSZTWbUiZb8BX44QAMAAAAggADCATUZCoCWpCoCXMUFZJlNZtSJlvwFfjhAAwAAACCAAMIBNRkKgJakKgJcxQVkmU1kW0dMIAUTpUACEAE"
    "AAAAggADDMBSmnGVFRCbCoqITxdyRThQkKgcjokA==";

HttpRequest Send(const LiveServer& server, const std::string& content) {
  return HttpRequest::PostForm(server->Url() + "ProtocolHandle.php", {{"content", content}});
}

HttpRequest AskForTheEntry(const LiveServer& server) {
  return Send(server, WireCodec::Compress(R"({"protocol": "GetPrototypeEntry", "version": "1", "package": "p"})"));
}

bool AwaitDone(const HttpRequest& request, std::chrono::seconds patience = std::chrono::seconds(20)) {
  for (const auto deadline = Clock::now() + patience; !request.IsDone();) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

/// A bare connection to the server, for what no client would do. -1 if it can't be had.
int Connect(int port) {
  const int connection = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port)), .sin_addr = {}};
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connection >= 0 && connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    return connection;
  }
  if (connection >= 0) close(connection);
  return -1;
}

/// Takes whatever the server said first.
bool ClosedByServer(int connection) {
  std::array<char, 512> said{};
  while (true) {
    const ssize_t got = recv(connection, said.data(), said.size(), MSG_DONTWAIT);
    if (got == 0) return true;
    if (got < 0) return errno != EAGAIN && errno != EWOULDBLOCK;
  }
}

/// Tests start on a stepped clock, where a socket hears only what has come in between frames.
std::optional<WebSocket::Event> PollNow(WebSocket& socket) {
  WebSocket::WaitForAll(std::chrono::milliseconds(0));
  return socket.Poll();
}

WebSocket::Event AwaitEvent(WebSocket& socket) {
  for (const auto deadline = Clock::now() + std::chrono::seconds(10); Clock::now() < deadline;) {
    if (std::optional<WebSocket::Event> event = PollNow(socket)) return *event;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return {WebSocket::Event::Kind::Message, "Nothing came"};
}

double CpuSeconds() {
  rusage used{};
  getrusage(RUSAGE_SELF, &used);
  const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
  return seconds(used.ru_utime) + seconds(used.ru_stime);
}

TEST(HostileClients, ADecompressionBombIsRefusedAtOnceWhileOthersAreAnswered) {
  const LiveServer server;
  // By the work done, which a busy machine doesn't stretch: decoding the whole of it takes over a second, and the
  // first 4 MiB a fiftieth of that.
  const double before = CpuSeconds();
  const HttpRequest bomb = Send(server, kHugeBomb);
  const HttpRequest other = AskForTheEntry(server);
  ASSERT_TRUE(AwaitDone(bomb) && AwaitDone(other));
  EXPECT_LT(CpuSeconds() - before, 0.5);
  EXPECT_THAT(WireCodec::DeCompress(bomb.Body()), HasSubstr("error_code"));
  EXPECT_THAT(WireCodec::DeCompress(other.Body()), AllOf(HasSubstr("version_info"), Not(HasSubstr("error_code"))));
}

TEST(HostileClients, ASlowRequestHoldsUpNoOther) {
  server::ServerOptions options;
  options.limits.expansion = std::size_t{256} << 20;
  const LiveServer server(options);
  const HttpRequest slow = Send(server, kBomb);
  // Long enough for it to arrive, and far shorter than its decoding.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  slow.IsDone();
  const HttpRequest other = AskForTheEntry(server);
  ASSERT_TRUE(AwaitDone(other));
  EXPECT_FALSE(slow.IsDone());
  EXPECT_THAT(WireCodec::DeCompress(other.Body()), HasSubstr("version_info"));
  ASSERT_TRUE(AwaitDone(slow));
  EXPECT_THAT(WireCodec::DeCompress(slow.Body()), HasSubstr("error_code"));
}

TEST(HostileClients, IdleConnectionsAreClosedWhileTheServerAnswers) {
  constexpr int kIdle = 1000;
  // Both ends of each connection are in this program.
  rlimit limits{};
  getrlimit(RLIMIT_NOFILE, &limits);
  limits.rlim_cur = std::max<rlim_t>(limits.rlim_cur, std::min<rlim_t>(limits.rlim_max, 4 * kIdle));
  setrlimit(RLIMIT_NOFILE, &limits);
  server::ServerOptions options;
  options.limits.listener = {
      .connections = 200, .read_timeout = std::chrono::seconds(1), .idle_timeout = std::chrono::seconds(1)};
  const LiveServer server(options);
  WebSocket silent(fmt::format("ws://127.0.0.1:{}/", server->Port()));
  ASSERT_EQ(AwaitEvent(silent).kind, WebSocket::Event::Kind::Opened);
  // It would answer the server's pings, if there were any, but says nothing itself.
  bool silent_closed = false;
  const auto listen = [&] {
    while (const std::optional<WebSocket::Event> event = PollNow(silent)) {
      silent_closed = silent_closed || event->kind == WebSocket::Event::Kind::Closed;
    }
  };
  std::vector<int> idle;
  for (int i = 0; i < kIdle; ++i) {
    listen();
    idle.push_back(Connect(server->Port()));
    ASSERT_GE(idle.back(), 0) << i;
    // Half of them stop half-way through a request.
    constexpr std::string_view kHalf = "POST /ProtocolHandle.php HTTP/1.1\r\nContent-Length: 100\r\n\r\ncontent=";
    if (i % 2 == 1) ASSERT_EQ(send(idle.back(), kHalf.data(), kHalf.size(), 0), std::ssize(kHalf));
    if (i % 250 == 249) {
      const HttpRequest other = AskForTheEntry(server);
      ASSERT_TRUE(AwaitDone(other, std::chrono::seconds(5))) << i;
      EXPECT_THAT(WireCodec::DeCompress(other.Body()), HasSubstr("version_info")) << i;
    }
  }

  const auto deadline = Clock::now() + std::chrono::seconds(10);
  std::erase_if(idle, [](int connection) { return ClosedByServer(connection) && close(connection) == 0; });
  while ((!idle.empty() || !silent_closed) && Clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    listen();
    std::erase_if(idle, [](int connection) { return ClosedByServer(connection) && close(connection) == 0; });
  }
  EXPECT_EQ(idle.size(), 0U);
  for (const int connection : idle) close(connection);
  EXPECT_TRUE(silent_closed);

  const HttpRequest after = AskForTheEntry(server);
  ASSERT_TRUE(AwaitDone(after));
  EXPECT_THAT(WireCodec::DeCompress(after.Body()), HasSubstr("version_info"));
}

TEST(HostileClients, WithNoDescriptorLeftTheServerWaitsRatherThanSpins) {
  const LiveServer server;
  // Every thread has started, and opens nothing more while descriptors run out.
  const HttpRequest first = AskForTheEntry(server), second = AskForTheEntry(server);
  ASSERT_TRUE(AwaitDone(first) && AwaitDone(second));
  // And is done with those connections, which it closes after their answers: the sanitizers' first check of a type
  // needs a descriptor, and would report the server's objects as broken while none is left.
  const int last = Connect(server->Port());
  constexpr std::string_view kAsk = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  ASSERT_EQ(send(last, kAsk.data(), kAsk.size(), 0), std::ssize(kAsk));
  for (const auto deadline = Clock::now() + std::chrono::seconds(20); !ClosedByServer(last);) {
    ASSERT_LT(Clock::now(), deadline);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  close(last);
  std::vector<int> waiting;
  for (int i = 0; i < 4; ++i) waiting.push_back(Connect(server->Port()));
  rlimit limits{};
  getrlimit(RLIMIT_NOFILE, &limits);
  const rlimit none_left{.rlim_cur = static_cast<rlim_t>(*std::ranges::max_element(waiting)) + 1,
                         .rlim_max = limits.rlim_max};
  setrlimit(RLIMIT_NOFILE, &none_left);
  std::vector<int> fillers;
  for (int filler; (filler = open("/dev/null", O_RDONLY)) >= 0;) fillers.push_back(filler);
  // The connections wait to be accepted, which takes a descriptor that the server can't have.
  const double before = CpuSeconds();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const double spent = CpuSeconds() - before;
  setrlimit(RLIMIT_NOFILE, &limits);
  for (const int filler : fillers) close(filler);
  EXPECT_LT(spent, 0.1);

  for (const int connection : waiting) close(connection);
  const HttpRequest after = AskForTheEntry(server);
  ASSERT_TRUE(AwaitDone(after));
  EXPECT_THAT(WireCodec::DeCompress(after.Body()), HasSubstr("version_info"));
}

}  // namespace
}  // namespace tavu
