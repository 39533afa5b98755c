/*
 * Runs a practice server and walks the client's own protocol calls through it. Most steps send one
 * request and then step frames until the reply is in, so the client's stores already hold the
 * result when the next step reads a token or an id from them. SendTogether and CheckOut post over
 * HTTP themselves and only return what came back. The server and the client share the address that
 * the constructor sets, and a restart must keep it.
 */
#include "tests/support/server/live_server.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "data/data_manager.h"
#include "data/wire/operation_table.h"
#include "data/wire/wire_codec.h"
#include "engine/core/text.h"
#include "engine/device/http.h"
#include "net/http_manager.h"
#include "net/protocol_manager.h"
#include "protocol/config_sync.h"
#include "protocol/requests.h"
#include "shell/deployment.h"
#include "shell/shell.h"
#include "tests/support/engine/frames.h"
#include "tests/support/engine/program_state.h"
#include "tests/support/engine/test_start.h"

namespace tavu {
namespace {

// The description is read only after a code other than 0, which AwaitReplies takes from an error
// that exists.
void AwaitSuccess() {
  if (AwaitReplies() != 0) throw std::runtime_error("The server refused: " + DataManager::getLastError()->desc);
}

}  // namespace

LiveServer::LiveServer(server::ServerOptions server_options) : options(std::move(server_options)) {
  RegisterShell();
  options.data_dir = folder_.Path() / "server";
  // A seed that the caller chose is kept; otherwise the test's own seed makes the run repeatable.
  if (!options.seed) options.seed = TestSeed();
  // Tests arrange their characters through the GM operations; one that checks their refusal turns them off.
  options.gm = true;
  Restart();
  // The port is known only once the server runs. Keeping it in the options makes each later
  // Restart listen where the client's entry address already points.
  options.port = server_->Port();
  Deployment::Current().distribution.entryUrlOverride = server_->Url();
}

// While it still answers what the program sends as it is taken down.
LiveServer::~LiveServer() { ProgramState::Reset(); }

void LiveServer::Restart() {
  // The old server goes first. Assigning the new one alone would construct it while the old one
  // still held the port and the saves.
  server_.reset();
  server_ = std::make_unique<server::PracticeServer>(options);
}

void LiveServer::Synchronise() {
  Protocol_prototype::GetPrototypeEntry(Deployment::Current().appVersion, Deployment::Current().packageName);
  AwaitSuccess();
  // The tables are awaited through IsSynchronising, not through the replies, and only after the
  // version entry has succeeded.
  DataManager::initPrototype(true);
  if (!StepUntil([] { return !DataManager::IsSynchronising(); })) throw std::runtime_error("The synchronisation hangs");
}

void LiveServer::CreateGuest() {
  Protocol_login::CreateAccount("[auto]", kGuestPassword, 0, "", "", "");
  AwaitSuccess();
}

int LiveServer::CreateCharacter(const std::string& name, int career) {
  Protocol_login::CreateCharacter(DataManager::my_account_token(), name, "", career);
  AwaitSuccess();
  // The id comes from the last row of the client's store, so it may be read only after the reply.
  return DataStorage::Instance().dict_character_info.Last()->id;
}

void LiveServer::Enter(int character_id) {
  Protocol_login::EnterCharacter(DataManager::my_account_token(), character_id);
  AwaitSuccess();
}

int LiveServer::EnterNewCharacter(const std::string& name, int career) {
  Synchronise();
  CreateGuest();
  const int id = CreateCharacter(name, career);
  Enter(id);
  return id;
}

void LiveServer::Arrange(const std::function<void(server::Player)>& edit) {
  // The id is the client's, so a character must have been entered before.
  const int id = DataManager::my_character_id();
  server_->Edit([&](server::Request& request) { edit(request.Character(id)); });
  Enter(id);
}

int LiveServer::SendAtOnce(int copies, std::string_view operation, std::vector<std::string> values) const {
  // The round brackets choose the constructor that repeats one value: 3 copies give three equal
  // requests.
  const std::vector<std::pair<std::string, std::vector<std::string>>> copies_of(
      static_cast<std::size_t>(copies), {std::string(operation), std::move(values)});
  const std::vector<bool> outcomes = SendTogether(copies_of);
  return static_cast<int>(std::ranges::count(outcomes, true));
}

std::vector<bool> LiveServer::SendTogether(
    const std::vector<std::pair<std::string, std::vector<std::string>>>& requests) const {
  std::vector<HttpRequest> calls;
  for (const auto& [operation, values] : requests) {
    const Operation* row = ProtocolHelper::Find(operation);
    if (!row) throw std::invalid_argument("There is no operation " + operation);
    const std::string content = HttpManager::Instance().GetSendContent(operation, row->WithValues(values), 0);
    // Every request is posted before the first wait, so that they can overlap on the server.
    calls.push_back(HttpRequest::PostForm(server_->Url() + "ProtocolHandle.php", {{"content", content}}));
  }
  while (!std::ranges::all_of(calls, &HttpRequest::IsDone)) HttpRequest::WaitForAll();
  std::vector<bool> outcomes;
  for (HttpRequest& call : calls) {
    // The transport error is tested first, so a failed call's body is never unpacked. A refusal is
    // recognised by the error_code key in the reply's text.
    outcomes.push_back(call.Error().empty() &&
                       WireCodec::DeCompress(call.TakeBody()).find("\"error_code\"") == std::string::npos);
  }
  return outcomes;
}

int AwaitReplies() {
  // The two errors are compared as objects, not by code: one left from an earlier request gives 0.
  // Call this before any frame takes in the reply, or its error already counts as the old one.
  const Ref<error_code> before = DataManager::getLastError();
  if (!StepUntil([] { return !HttpManager::Instance().IsBusy(); })) throw std::runtime_error("A request hangs");
  const Ref<error_code> after = DataManager::getLastError();
  return after == before ? 0 : after->code;
}

std::string CheckOut(int iap_id) {
  HttpRequest call = HttpRequest::PostForm(ProtocolManager::baseUrl() + "Checkout.php",
                                           {{"character_id", ToText(DataManager::my_character_id())},
                                            {"access_token", DataManager::my_access_token()},
                                            {"iap_id", ToText(iap_id)}});
  while (!call.IsDone()) HttpRequest::WaitForAll();
  return call.TakeBody();
}

bool AwaitSocket(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The condition is tested before the deadline, so what the last frame brought still counts, and
  // a condition that already holds steps no frame.
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    StepFrames(1, 0);
    std::this_thread::yield();
  }
  return true;
}

}  // namespace tavu
