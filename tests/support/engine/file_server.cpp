/*
 * Serves files over HTTP on a loopback port from a single background thread. Connections are
 * answered one after another, so a stalled or delayed one holds up those behind it. Tests change
 * the tables while the thread reads them, so both sides take the mutex.
 */
#include "tests/support/engine/file_server.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace tavu {

FileServer::FileServer() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  auto* generic = reinterpret_cast<sockaddr*>(&address);
  socklen_t size = sizeof address;
  // The port is still 0, so bind picks a free one, and getsockname writes it back for the URL.
  if (::bind(socket_, generic, size) != 0 || ::listen(socket_, SOMAXCONN) != 0 ||
      ::getsockname(socket_, generic, &size) != 0) {
    throw std::runtime_error("Cannot listen on loopback");
  }
  url_ = fmt::format("http://127.0.0.1:{}/", ntohs(address.sin_port));
  // Started last, once the socket listens and the URL is set. The loop closes each connection
  // however Answer returns, and ends when accept fails.
  thread_ = std::thread([this] {
    for (int connection; (connection = ::accept(socket_, nullptr, nullptr)) >= 0; ::close(connection))
      Answer(connection);
  });
}

FileServer::~FileServer() {
  // Set before the join, so that a stalled connection sees it, at the latest after its five-second
  // receive time-out.
  stopping_ = true;
  ::shutdown(socket_, SHUT_RDWR);  // Wakes the thread from `accept`.
  // The socket is closed only after this, while nothing can still be accepting on it.
  thread_.join();
  ::close(socket_);
}

void FileServer::Put(const std::string& path, std::string bytes) {
  const std::lock_guard lock(mutex_);
  files_[path] = std::move(bytes);
}

void FileServer::Stall(const std::string& path, int times) {
  const std::lock_guard lock(mutex_);
  // Replaces what is left of an earlier count rather than adding to it.
  stalls_[path] = times;
}

void FileServer::Delay(const std::string& path, std::chrono::milliseconds delay) {
  const std::lock_guard lock(mutex_);
  delays_[path] = delay;
}

void FileServer::Answer(int connection) {
  const timeval patience{.tv_sec = 5, .tv_usec = 0};
  ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  std::string request;
  for (char byte; !request.ends_with("\r\n\r\n"); request += byte) {
    // A client that hangs up or stays silent for five seconds gets no reply.
    if (::recv(connection, &byte, 1, 0) != 1) return;
  }
  const std::size_t start = request.find('/') + 1;
  // "GET /a/b.txt HTTP/1.1" gives "a/b.txt", the form in which Put stores its keys.
  const std::string path = request.substr(start, request.find(' ', start) - start);

  std::unique_lock lock(mutex_);
  if (int& stalls = stalls_[path]; stalls > 0) {
    --stalls;
    // Released before the wait, or Put, Stall and Delay would block until the client gives up.
    lock.unlock();
    // Until the client hangs up, looking up at each of the receive's time-outs.
    for (char byte; !stopping_;) {
      const ssize_t received = ::recv(connection, &byte, 1, 0);
      // 0 means that the client closed. A mere time-out goes round again to look at stopping_.
      if (received == 0 || (received < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) break;
    }
    return;
  }
  const auto file = files_.find(path);
  const bool found = file != files_.end();
  // Copied under the lock, since Put may replace the file during the delay below.
  const std::string body = found ? file->second : "";
  if (const auto delay = delays_.find(path); delay != delays_.end()) {
    const std::chrono::milliseconds wait = delay->second;
    lock.unlock();
    std::this_thread::sleep_for(wait);
  }
  const std::string reply = fmt::format("HTTP/1.1 {}\r\nConnection: close\r\nContent-Length: {}\r\n\r\n{}",
                                        found ? "200 OK" : "404 Not Found", body.size(), body);
  ::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
}

}  // namespace tavu
