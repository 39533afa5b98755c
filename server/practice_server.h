#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "server/core/listener.h"

namespace tavu::server {

class Features;
class Request;

/// What the server takes from a client; docs/practice-server.md gives the values.
struct ServerLimits {
  /// Bytes that a request's content may expand to: well above the largest that the client sends.
  std::size_t expansion = std::size_t{4} << 20;
  ListenerLimits listener;
};

struct ServerOptions {
  /// 0 takes any free one.
  int port = 0;
  /// Holds the saves, the bug reports and a "packages" folder of asset packages to offer.
  std::filesystem::path data_dir;
  /// Makes its rolls repeatable.
  std::optional<std::uint64_t> seed;
  /// Texts that stand in for the content's, by table name.
  std::map<std::string, std::string> tables;
  /// Adds operations and hooks to the game's own.
  std::function<void(Features&)> extend;
  /// Serves the GM family of operations. Off, each is refused: any client can send them.
  bool gm = false;
  ServerLimits limits;
};

/// Stands in for the game server on a loopback port, on a thread of its own, from construction to destruction.
class PracticeServer {
 public:
  /// Throws if the port is taken, the saves don't open or the content doesn't bind.
  explicit PracticeServer(const ServerOptions& options);
  ~PracticeServer();

  int Port() const;
  /// The entry address for a client.
  const std::string& Url() const;

  /// Reads or edits the saved state in a transaction of its own, on the calling thread. No client is told.
  void Edit(const std::function<void(Request&)>& work);

 private:
  class Service;
  std::unique_ptr<Service> service_;
};

}  // namespace tavu::server
