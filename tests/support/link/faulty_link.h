#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/core/listener.h"

namespace tavu {

enum class LinkFault { Drop, Stall, Cut, Garble, ServerError, Refuse };
/// The faults' names in scripts, in the order of `LinkFault`.
inline constexpr std::array kLinkFaultNames{"drop", "stall", "cut", "garble", "500", "refuse"};
/// What a refusal by the link tells the player, with the code of the server's own refusals.
inline constexpr std::string_view kLinkRefusal = "The server refused that request.";
/// Throws for a name that is none of `kLinkFaultNames`.
LinkFault LinkFaultNamed(std::string_view name);

/// A faulty network between a client and a server on loopback: a proxy that drops, stalls, cuts and garbles replies
/// and answers with status 500. A cut or garbled reply is the server's own, so the server has acted on its request. A
/// refusal is answered in the server's place, as the server answers one that it refuses: nothing was done.
class FaultyLink {
 public:
  /// One request in `one_in` (none for 0) meets one of the `faults`.
  FaultyLink(const std::string& upstream, int one_in, std::vector<LinkFault> faults);
  /// Logs how many requests met which faults.
  ~FaultyLink();

  /// From now on every request goes through unharmed, but for those planned.
  void Mend() { one_in_ = 0; }
  /// From now on the faults come again at the odds the link was made with.
  void Break() { one_in_ = odds_; }
  /// The next request of `operation`, or of a path that ends in it, meets `fault` whatever the odds.
  void Plan(std::string operation, LinkFault fault);
  /// The operations whose latest request met a fault but a refusal, which is an answer: the oldest first.
  std::vector<std::pair<std::string, LinkFault>> Unanswered() const;
  /// How many requests it has stalled so far: each is held from the moment the fault is drawn.
  int Stalls() const { return stalls_; }

  std::string Url() const;

 private:
  std::optional<LinkFault> Planned(std::string_view operation);
  std::optional<LinkFault> Drawn();
  server::HttpAnswer Answer(const server::HttpCall& call);
  /// The server's reply, naming this link wherever it names the server.
  server::HttpAnswer Forward(const server::HttpCall& call);
  std::string Renamed(const std::string& body) const;

  std::string upstream_;
  int port_;
  int odds_;
  std::atomic<int> one_in_;
  std::mt19937 random_;  // Its own, and the client sends one request at a time, so that a seed gives one run.
  // Counted on the listener's thread and read when the link goes, perhaps while a call is still answered.
  std::atomic<int> requests_ = 0;
  std::atomic<int> stalls_ = 0;
  std::vector<LinkFault> faults_;
  mutable std::mutex mutex_;
  std::vector<std::pair<std::string, LinkFault>> planned_;
  std::vector<std::pair<std::string, LinkFault>> unanswered_;
  std::array<std::atomic<int>, kLinkFaultNames.size()> counts_{};
  /// A stall is held until the client gives up, however long that takes in real time.
  server::Listener listener_{0, {.idle_timeout = std::chrono::hours(24)}};
};

}  // namespace tavu
