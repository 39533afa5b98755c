#pragma once

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace tavu {

/// Answers GET requests on loopback from a table, for the tests of the layers below the practice server.
class FileServer {
 public:
  FileServer();
  ~FileServer();

  /// Ends in "/".
  const std::string& Url() const { return url_; }
  /// `path` is relative to `Url`. Any other path gets status 404.
  void Put(const std::string& path, std::string bytes);
  /// The next `times` requests of `path` get no answer at all, until the client gives up.
  void Stall(const std::string& path, int times);
  /// Each request of `path` is answered only so long after it came, as by a server on a loaded machine.
  void Delay(const std::string& path, std::chrono::milliseconds delay);

 private:
  void Answer(int connection);

  int socket_;
  std::string url_;
  std::mutex mutex_;
  std::map<std::string, std::string> files_;
  std::map<std::string, int> stalls_;
  std::map<std::string, std::chrono::milliseconds> delays_;
  std::atomic<bool> stopping_ = false;
  std::thread thread_;
};

}  // namespace tavu
