#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/device/url.h"

namespace tavu {

/// One HTTP transfer, advanced by polling `IsDone` on the main thread and aborted by destruction: it starts, and is
/// seen to end, at a poll, and is received in between on the transport's own thread. Only http and https are fetched,
/// certificates are checked, and an error status is a failure.
class HttpRequest {
 public:
  static HttpRequest Get(const std::string& url);
  static HttpRequest PostForm(const std::string& url, const FormFields& fields);

  HttpRequest(HttpRequest&&) noexcept;
  HttpRequest& operator=(HttpRequest&&) noexcept;
  ~HttpRequest();

  /// Advances all transfers without blocking.
  bool IsDone() const;
  /// Of the download, 0 to 1.
  float Progress() const;
  /// Bytes of the body received so far.
  std::size_t Received() const;
  /// Empty unless the transfer has failed.
  const std::string& Error() const;
  /// The reply, complete once the transfer is done; empty before.
  const std::string& Body() const;
  /// The reply, moved out; `Body` reads as empty after it.
  std::string TakeBody();

  /// Ends a running transfer with the error "Aborted".
  void Abort();

  /// Blocks until every transfer is done or has run for `patience`. A stepped clock calls it
  /// between frames, so that game time stands still while a reply is on its way.
  static void WaitForAll(std::chrono::milliseconds patience = std::chrono::seconds(2));
  /// The same, but it also ends once `enough` says so of the number of transfers still under way, asked at each change
  /// and every millisecond meanwhile: a stepped clock whose peer holds some replies back on purpose, which no wait
  /// would see come.
  static void WaitForAll(std::chrono::milliseconds patience, const std::function<bool(std::size_t)>& enough);
  /// How many transfers have been aborted or destroyed before they were seen to end, since the program started: those
  /// whose peer will hear no more of them.
  static std::uint64_t GivenUp();

  /// How long a transfer may hear nothing before it fails, as on a connection that has died.
  static constexpr std::chrono::seconds kStallLimit{60};
  /// For the transfers made from now on; 0 for no limit: a stepped clock whose peer holds replies back on purpose
  /// leaves it to the game's own time-outs, which count game time, however slowly its frames run.
  static void SetStallLimit(std::chrono::seconds limit);

 private:
  class Transfer;
  explicit HttpRequest(std::unique_ptr<Transfer> transfer);

  std::unique_ptr<Transfer> transfer_;
};

}  // namespace tavu
