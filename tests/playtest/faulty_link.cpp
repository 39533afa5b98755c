// A faulty network between the client and its practice server: a loopback proxy that drops, stalls, cuts and garbles
// replies and answers with status 500, and a patient player who confirms every notice that the faults bring up.
#include <array>
#include <atomic>
#include <mutex>
#include <optional>
#include <random>
#include <vector>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>

#include "data/wire/wire_codec.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/device/codecs.h"
#include "net/http_manager.h"
#include "net/protocol_manager.h"
#include "server/core/listener.h"
#include "server/practice_server.h"
#include "shell/deployment.h"
#include "tests/playtest/commands.h"
#include "tests/playtest/driver.h"
#include "tests/playtest/screen_reader.h"

namespace tavu::playtest {
namespace {

namespace http = boost::beast::http;
using boost::asio::ip::tcp;

enum class Fault { Drop, Stall, Cut, Garble, ServerError };
constexpr std::array kFaultNames{"drop", "stall", "cut", "garble", "500"};
constexpr float kLongestRetries = 300;

Fault FaultNamed(std::string_view name) {
  const auto found = std::ranges::find(kFaultNames, name);
  if (found == kFaultNames.end()) throw std::runtime_error(fmt::format("there is no fault '{}'", name));
  return static_cast<Fault>(found - kFaultNames.begin());
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
    text.replace(at, from.size(), to);
  }
  return text;
}

std::string OperationOf(const server::HttpCall& call) {
  for (const auto& [name, value] : DecodeForm(call.body)) {
    if (name != "content") continue;
    const std::string text = WireCodec::TryDeCompress(value).value_or("");
    const std::size_t at = text.find("\"protocol\":\"");
    if (at != std::string::npos) return text.substr(at + 12, text.find('"', at + 12) - at - 12);
  }
  return call.path;
}

class FaultyLink {
 public:
  /// One request in `one_in` meets one of the `faults`.
  FaultyLink(const std::string& upstream, int one_in, std::vector<Fault> faults)
      : upstream_(upstream),
        port_(std::stoi(upstream.substr(upstream.rfind(':') + 1))),
        one_in_(one_in),
        random_(Random::Range(0, 1 << 30)),
        faults_(std::move(faults)) {
    listener_.Start({.on_http = [this](const server::HttpCall& call) { return Answer(call); }});
  }
  ~FaultyLink() {
    std::string counts;
    for (std::size_t fault = 0; fault < kFaultNames.size(); ++fault) {
      counts += fmt::format(", {} {}", counts_[fault].load(), kFaultNames[fault]);
    }
    LogInfo("faulty link: {} requests{}", requests_.load(), counts);
  }

  /// From now on every request goes through unharmed.
  void Mend() { one_in_ = 0; }
  /// The next request of `operation`, or of a path that ends in it, meets `fault` whatever the odds.
  void Plan(std::string operation, Fault fault) {
    const std::scoped_lock lock(mutex_);
    planned_.emplace_back(std::move(operation), fault);
  }

  std::string Url() const { return fmt::format("http://127.0.0.1:{}/", listener_.Port()); }

 private:
  std::optional<Fault> Planned(std::string_view operation) {
    const std::scoped_lock lock(mutex_);
    const auto found =
        std::ranges::find_if(planned_, [&](const auto& plan) { return operation.ends_with(plan.first); });
    if (found == planned_.end()) return std::nullopt;
    const Fault fault = found->second;
    planned_.erase(found);
    return fault;
  }

  std::optional<Fault> Drawn() {
    const int one_in = one_in_;
    if (one_in == 0 || random_() % one_in != 0) return std::nullopt;
    return faults_[random_() % faults_.size()];
  }

  server::HttpAnswer Answer(const server::HttpCall& call) {
    const int request = ++requests_;
    const std::string operation = OperationOf(call);
    LogInfo("faulty link: request {}: {}", request, operation);
    std::optional<Fault> fault = Planned(operation);
    if (!fault) fault = Drawn();
    if (!fault) return Forward(call);
    ++counts_[static_cast<std::size_t>(*fault)];
    LogInfo("faulty link: {}", kFaultNames[static_cast<std::size_t>(*fault)]);
    switch (*fault) {
      case Fault::Drop:
        return {.status = server::HttpAnswer::kHangUp};
      case Fault::Stall:
        // Held open without blocking the link, so that the client's own time-out decides.
        return {.status = server::HttpAnswer::kStall};
      case Fault::ServerError:
        return {.status = 500, .body = "Internal Server Error"};
      case Fault::Cut: {
        server::HttpAnswer answer = Forward(call);
        answer.body.resize(answer.body.size() / 2);
        return answer;
      }
      case Fault::Garble: {
        server::HttpAnswer answer = Forward(call);
        // A source of its own: replies differ in length from run to run, and must not move the faults of later
        // requests.
        std::mt19937 scramble(random_());
        for (std::size_t at = scramble() % 7; at < answer.body.size(); at += 1 + scramble() % 13) {
          answer.body[at] = static_cast<char>(scramble());
        }
        return answer;
      }
    }
    return Forward(call);
  }

  /// The server's reply, naming this link wherever it names the server.
  server::HttpAnswer Forward(const server::HttpCall& call) {
    boost::asio::io_context io;
    tcp::socket socket(io);
    boost::asio::connect(socket, tcp::resolver(io).resolve("127.0.0.1", std::to_string(port_)));
    http::request<http::string_body> request(call.is_post ? http::verb::post : http::verb::get, call.path, 11);
    request.set(http::field::host, "127.0.0.1");
    request.set(http::field::content_type, "application/x-www-form-urlencoded");
    request.body() = call.body;
    request.prepare_payload();
    http::write(socket, request);
    boost::beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(socket, buffer, response);
    return {.status = static_cast<int>(response.result_int()), .body = Renamed(response.body())};
  }

  std::string Renamed(const std::string& body) const {
    const std::optional<std::string> bytes = codecs::Base64Decode(body);
    const std::optional<std::string> text = bytes ? WireCodec::DeCompressBytes(*bytes) : std::nullopt;
    if (!text) return Replaced(body, upstream_, Url());
    return WireCodec::Compress(Replaced(*text, upstream_, Url()), bytes->starts_with(WireCodec::kLzfMagic));
  }

  std::string upstream_;
  int port_;
  std::atomic<int> one_in_;
  std::mt19937 random_;  // Its own, and the client sends one request at a time, so that a seed gives one run.
  // Counted on the listener's thread and read when the link goes, perhaps while a call is still answered.
  std::atomic<int> requests_ = 0;
  std::vector<Fault> faults_;
  std::mutex mutex_;
  std::vector<std::pair<std::string, Fault>> planned_;
  std::array<std::atomic<int>, kFaultNames.size()> counts_{};
  server::Listener listener_{0};
};

std::weak_ptr<FaultyLink> theLink;

/// Confirms a notice as soon as it has opened, as a player would who wants to go on.
void ConfirmNotices(Driver& driver) {
  if (driver.Touching()) return;
  for (const Handle<UIHolder>& view : ShownViews()) {
    if (!EnumName(view->typeID).starts_with("CheckDialog") || view->animState() == UIStateType::Open) continue;
    for (const UIEvent& event : view->eventList) {
      for (const Handle<SceneObject>& target : TapTargets(event)) {
        if (const auto point = TapPoint(target)) {
          driver.Tap(*point);
          return;
        }
      }
    }
  }
}

void StartFaultyLink(Driver& driver, const Step& step) {
  std::vector<Fault> faults;
  for (const std::string_view name : Split(step.Word(1), ",")) faults.push_back(FaultNamed(name));
  // Any server on loopback, the client's own or another.
  const server::PracticeServer* own = driver.Client().Server();
  const std::string upstream = own ? own->Url() : Deployment::Current().distribution.GetEntryURL();
  auto link = std::make_shared<FaultyLink>(upstream, step.Int(0), std::move(faults));
  Deployment::Current().distribution.entryUrlOverride = link->Url();
  driver.companion = link;
  theLink = link;
  driver.betweenFrames = ConfirmNotices;
}

/// What keeps the link from being idle: a request in flight or waiting for its retry, a block, the indicator.
std::string BusyLink() {
  std::string busy = HttpManager::Instance().IsBusy() ? " a request" : "";
  for (const BlockType block : {BlockType::Counted, BlockType::UI, BlockType::Logic, BlockType::Graphic}) {
    if (const int count = ProtocolManager::blockOverlapCount(block)) {
      busy += fmt::format(" {} blocks of type {}", count, static_cast<int>(block));
    }
  }
  if (!ShownViews(UIPanelType::Waiting).empty()) busy += " the waiting indicator";
  return busy;
}

/// The game goes on sending, so the link only has to fall idle once; each retry may take the whole time-out.
void ExpectIdleLink(Driver& driver, const Step&) {
  for (float waited = 0; !BusyLink().empty(); waited += Driver::kFrameSeconds) {
    if (waited >= kLongestRetries) throw std::runtime_error("still busy with" + BusyLink());
    driver.RunFrames();
  }
}

}  // namespace

void AddLinkCommands(CommandTable& commands) {
  commands.Add("faulty-link ONE_IN FAULTS", StartFaultyLink, CommandTable::Needs::Nothing);
  commands.Add("expect-idle-link", ExpectIdleLink);
  commands.Add("mend-link", [](Driver&, const Step&) {
    if (const auto link = theLink.lock()) link->Mend();
  });
  commands.Add(
      "next-fault OPERATION FAULT",
      [](Driver&, const Step& step) {
        const auto link = theLink.lock();
        if (!link) throw std::runtime_error("there is no faulty link");
        link->Plan(step.Word(0), FaultNamed(step.Word(1)));
      },
      CommandTable::Needs::Nothing);
}

}  // namespace tavu::playtest
