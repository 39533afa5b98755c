/*
 * Records what the client sends and answers from a queue that the test fills. Requests and socket
 * messages arrive on the listener's thread while the test queues answers and reads the records, so
 * both sides take the same mutex. The readers return copies, which the test can go through while
 * more requests come in.
 */
#include "tests/support/server/scripted_server.h"

#include <fmt/format.h>

#include "data/wire/wire_codec.h"
#include "engine/core/json.h"
#include "engine/device/url.h"
#include "shell/deployment.h"
#include "shell/shell.h"
#include "tests/support/engine/program_state.h"

namespace tavu {

ScriptedServer::ScriptedServer() {
  RegisterShell();
  Deployment::Current().distribution.entryUrlOverride = fmt::format("http://127.0.0.1:{}", listener_.Port());
  listener_.Start({.on_http = std::bind_front(&ScriptedServer::OnHttp, this),
                   .on_message = [this](server::Listener::SocketId socket, const std::string& text) {
                     const std::scoped_lock lock(mutex_);
                     // The latest message decides which socket Push and DropSocket reach, so the
                     // client must have sent one before either is of use.
                     socket_ = socket;
                     socket_messages_.push_back(text);
                   }});
}

// While it still answers what the program sends as it is taken down.
ScriptedServer::~ScriptedServer() { ProgramState::Reset(); }

server::HttpAnswer ScriptedServer::OnHttp(const server::HttpCall& call) {
  const std::scoped_lock lock(mutex_);
  const FormFields form = DecodeForm(call.body);
  RequestParameters fields(form.begin(), form.end());
  // A bug report goes into its own list: it doesn't show in Calls and uses up no queued answer.
  if (call.path == "/BugReport.php") {
    bug_reports_.push_back(fields.at("bug_desc"));
    return {};
  }
  if (call.path == "/ProtocolHandle.php") {
    const JsonDocument content(WireCodec::DeCompress(fields.at("content")));
    // The packed content replaces the form's fields, so a test looks up a parameter by name as in
    // a plain request. A value that isn't a string is recorded as "not a string".
    fields.clear();
    for (const auto& [name, value] : content.Root().Members()) fields.emplace(name, value.AsString("not a string"));
  }
  calls_.push_back({call.path, fields});
  if (answers_.empty()) return {.body = WireCodec::Compress("{}")};
  const server::HttpAnswer answer = answers_.front();
  answers_.pop_front();
  return answer;
}

void ScriptedServer::Answer(server::HttpAnswer answer) {
  const std::scoped_lock lock(mutex_);
  answers_.push_back(std::move(answer));
}

void ScriptedServer::Answer(ReplyMembers members) {
  // Naming the type picks the other overload, which takes the lock. Locking here as well would
  // lock a mutex that isn't recursive twice.
  Answer(server::HttpAnswer{.body = WireCodec::Compress(MakeReply(members))});
}

std::vector<ScriptedServer::Call> ScriptedServer::Calls() const {
  const std::scoped_lock lock(mutex_);
  return calls_;
}

std::vector<std::string> ScriptedServer::BugReports() const {
  const std::scoped_lock lock(mutex_);
  return bug_reports_;
}

std::string ScriptedServer::SocketUrl() const { return fmt::format("ws://127.0.0.1:{}/", listener_.Port()); }

std::vector<std::string> ScriptedServer::SocketMessages() const {
  const std::scoped_lock lock(mutex_);
  return socket_messages_;
}

void ScriptedServer::Push(std::string text) {
  const std::scoped_lock lock(mutex_);
  listener_.Send(socket_, std::move(text));
}

void ScriptedServer::DropSocket() {
  const std::scoped_lock lock(mutex_);
  listener_.Drop(socket_);
}

}  // namespace tavu
