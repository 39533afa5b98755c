#include <chrono>
#include <thread>

#include "data/wire/wire_codec.h"
#include "engine/device/http.h"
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

TEST(HostileClients, ADecompressionBombIsRefusedAtOnceWhileOthersAreAnswered) {
  const LiveServer server;
  const auto started = Clock::now();
  const HttpRequest bomb = Send(server, kHugeBomb);
  const HttpRequest other = AskForTheEntry(server);
  ASSERT_TRUE(AwaitDone(bomb) && AwaitDone(other));
  EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(500));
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

}  // namespace
}  // namespace tavu
