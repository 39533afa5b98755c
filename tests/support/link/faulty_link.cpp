/*
 * Stands between the client and the practice server as an HTTP relay that spoils some requests or
 * replies. Each request is named by its operation, then takes a planned fault if one fits, or else
 * may draw one at random; without a fault it is forwarded. Replies that pass through have the
 * server's address replaced by the link's, so that the client keeps coming back here. Plans and
 * unanswered operations are shared under mutex_.
 */
#include "tests/support/link/faulty_link.h"

#include <algorithm>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>

#include "data/wire/wire_codec.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/device/codecs.h"
#include "engine/device/url.h"
#include "server/core/refusal.h"
#include "server/core/reply.h"

namespace tavu {
namespace {

namespace http = boost::beast::http;
using boost::asio::ip::tcp;

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  // Steps past the new text, so a replacement that contains the old one is not replaced again
  // without end. The text sought must not be empty, as that is found everywhere.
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
    // 12 is the length of the marker with its opening quote. In {"protocol":"login"} the marker is
    // at 1, so the name runs from 13 to the quote at 18.
    if (at != std::string::npos) return text.substr(at + 12, text.find('"', at + 12) - at - 12);
  }
  // A request with no readable protocol goes by its path.
  return call.path;
}

/// The server's answer to a request that it refuses, in the request's own codec.
server::HttpAnswer Refusal(const server::HttpCall& call) {
  const auto error = MakeRef<error_code>();
  error->code = static_cast<int>(server::ErrorCode::NotAllowed);
  error->desc = kLinkRefusal;
  server::Reply reply;
  reply.Send(error);
  const FormFields form = DecodeForm(call.body);
  const auto content = std::ranges::find(form, "content", &FormFields::value_type::first);
  // Without a content field there is no codec to copy, so the answer is plain JSON.
  if (content == form.end()) return {.body = reply.ToJson()};
  const bool lzf = codecs::Base64Decode(content->second).value_or("").starts_with(WireCodec::kLzfMagic);
  return {.body = WireCodec::Compress(reply.ToJson(), lzf)};
}

}  // namespace

LinkFault LinkFaultNamed(std::string_view name) {
  const auto found = std::ranges::find(kLinkFaultNames, name);
  if (found == kLinkFaultNames.end()) throw std::runtime_error(fmt::format("there is no fault '{}'", name));
  // The position is the value, so the names must stay in the order of the enumeration.
  return static_cast<LinkFault>(found - kLinkFaultNames.begin());
}

FaultyLink::FaultyLink(const std::string& upstream, int one_in, std::vector<LinkFault> faults)
    : upstream_(upstream),
      port_(std::stoi(upstream.substr(upstream.rfind(':') + 1))),
      odds_(one_in),
      one_in_(one_in),
      random_(Random::Range(0, 1 << 30)),
      faults_(std::move(faults)) {
  // Started last, because a request may arrive at once and Answer uses the members set above.
  listener_.Start({.on_http = [this](const server::HttpCall& call) { return Answer(call); }});
}

FaultyLink::~FaultyLink() {
  std::string counts;
  for (std::size_t fault = 0; fault < kLinkFaultNames.size(); ++fault) {
    counts += fmt::format(", {} {}", counts_[fault].load(), kLinkFaultNames[fault]);
  }
  LogInfo("faulty link: {} requests{}", requests_.load(), counts);
}

void FaultyLink::Plan(std::string operation, LinkFault fault) {
  const std::scoped_lock lock(mutex_);
  planned_.emplace_back(std::move(operation), fault);
}

std::vector<std::pair<std::string, LinkFault>> FaultyLink::Unanswered() const {
  const std::scoped_lock lock(mutex_);
  return unanswered_;
}

std::string FaultyLink::Url() const { return fmt::format("http://127.0.0.1:{}/", listener_.Port()); }

// Matches the end of the operation's name. The earliest fitting plan wins and is used up, so two
// plans for one operation spoil two requests in turn.
std::optional<LinkFault> FaultyLink::Planned(std::string_view operation) {
  const std::scoped_lock lock(mutex_);
  const auto found = std::ranges::find_if(planned_, [&](const auto& plan) { return operation.ends_with(plan.first); });
  if (found == planned_.end()) return std::nullopt;
  const LinkFault fault = found->second;
  planned_.erase(found);
  return fault;
}

std::optional<LinkFault> FaultyLink::Drawn() {
  // Read once, so that the test for 0 and the division see the same number. With 5, about one
  // request in five draws a fault; 0 turns drawing off.
  const int one_in = one_in_;
  if (one_in == 0 || random_() % one_in != 0) return std::nullopt;
  return faults_[random_() % faults_.size()];
}

server::HttpAnswer FaultyLink::Answer(const server::HttpCall& call) {
  const int request = ++requests_;
  const std::string operation = OperationOf(call);
  LogInfo("faulty link: request {}: {}", request, operation);
  std::optional<LinkFault> fault = Planned(operation);
  // A planned fault draws no random number.
  if (!fault) fault = Drawn();
  {
    const std::scoped_lock lock(mutex_);
    // A new request settles the operation's earlier entry, so the list holds those whose latest
    // request went wrong. A refusal counts as an answer and isn't listed.
    std::erase_if(unanswered_, [&](const auto& each) { return each.first == operation; });
    if (fault && *fault != LinkFault::Refuse) unanswered_.emplace_back(operation, *fault);
  }
  if (!fault) return Forward(call);
  ++counts_[static_cast<std::size_t>(*fault)];
  LogInfo("faulty link: {}", kLinkFaultNames[static_cast<std::size_t>(*fault)]);
  switch (*fault) {
    case LinkFault::Drop:
      return {.status = server::HttpAnswer::kHangUp};
    case LinkFault::Stall:
      // Held open without blocking the link, so that the client's own time-out decides.
      ++stalls_;
      return {.status = server::HttpAnswer::kStall};
    case LinkFault::ServerError:
      return {.status = 500, .body = "Internal Server Error"};
    case LinkFault::Refuse:
      return Refusal(call);
    case LinkFault::Cut: {
      // The server has already done the work when its reply is cut, unlike the faults above. Of
      // 100 characters, 50 | 1 = 51 stay; the minimum keeps an empty body from growing to one.
      server::HttpAnswer answer = Forward(call);
      // Off a four-digit boundary, so that every cut reply fails its Base64 whatever its length: otherwise half of
      // them unpack to a torn text and fail later, without the warning a journey announces.
      answer.body.resize(std::min(answer.body.size(), answer.body.size() / 2 | 1));
      return answer;
    }
    case LinkFault::Garble: {
      server::HttpAnswer answer = Forward(call);
      // A source of its own: replies differ in length from run to run, and must not move the faults of later
      // requests.
      std::mt19937 scramble(random_());
      // Starts within the first seven characters and moves on by 1 to 13: draws of 3 and then 5
      // hit positions 3 and 9. An empty body is left alone.
      for (std::size_t at = scramble() % 7; at < answer.body.size(); at += 1 + scramble() % 13) {
        answer.body[at] = static_cast<char>(scramble());
      }
      return answer;
    }
  }
  return Forward(call);
}

server::HttpAnswer FaultyLink::Forward(const server::HttpCall& call) {
  boost::asio::io_context io;
  tcp::socket socket(io);
  // Only the port comes from the upstream address; the host is always this machine. A failed
  // connection throws.
  boost::asio::connect(socket, tcp::resolver(io).resolve("127.0.0.1", std::to_string(port_)));
  http::request<http::string_body> request(call.is_post ? http::verb::post : http::verb::get, call.path, 11);
  request.set(http::field::host, "127.0.0.1");
  request.set(http::field::content_type, "application/x-www-form-urlencoded");
  request.body() = call.body;
  // Sets the content length from the body, so it must follow the body's assignment.
  request.prepare_payload();
  http::write(socket, request);
  boost::beast::flat_buffer buffer;
  http::response<http::string_body> response;
  http::read(socket, buffer, response);
  return {.status = static_cast<int>(response.result_int()), .body = Renamed(response.body())};
}

std::string FaultyLink::Renamed(const std::string& body) const {
  const std::optional<std::string> bytes = codecs::Base64Decode(body);
  const std::optional<std::string> text = bytes ? WireCodec::DeCompressBytes(*bytes) : std::nullopt;
  // A reply that doesn't unpack is searched as plain text.
  if (!text) return Replaced(body, upstream_, Url());
  // The address can't be changed inside packed data, so the text is packed anew, with LZF only if
  // the reply had it.
  return WireCodec::Compress(Replaced(*text, upstream_, Url()), bytes->starts_with(WireCodec::kLzfMagic));
}

}  // namespace tavu
