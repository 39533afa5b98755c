#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "data/wire/operation_table.h"
#include "server/core/listener.h"
#include "tests/support/data/stores.h"
#include "tests/support/engine/temp_data_folder.h"

namespace tavu {

/// A server that answers as it is told to, for what the practice server would never do. The client is pointed at it.
class ScriptedServer {
 public:
  ScriptedServer();
  ~ScriptedServer();

  /// Queues the answer to the next request. With none queued, the answer is an empty success.
  void Answer(server::HttpAnswer answer);
  void Answer(ReplyMembers members);

  /// The requests so far; a compressed one's fields are those of its content.
  struct Call {
    std::string path;
    RequestParameters fields;
  };
  std::vector<Call> Calls() const;
  std::vector<std::string> BugReports() const;

  std::string SocketUrl() const;
  std::vector<std::string> SocketMessages() const;
  /// These go to the socket that spoke last.
  void Push(std::string text);
  void DropSocket();

 private:
  server::HttpAnswer OnHttp(const server::HttpCall& call);

  TempDataFolder folder_;
  mutable std::mutex mutex_;
  std::deque<server::HttpAnswer> answers_;
  std::vector<Call> calls_;
  std::vector<std::string> bug_reports_;
  std::vector<std::string> socket_messages_;
  server::Listener::SocketId socket_ = 0;
  server::Listener listener_{0};
};

}  // namespace tavu
