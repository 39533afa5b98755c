#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/core/features.h"
#include "server/practice_server.h"
#include "tests/support/engine/temp_data_folder.h"

namespace tavu {

/// A practice server on a fresh data folder, with the client pointed at it. The steps throw if the server refuses.
///
///     LiveServer server;
///     server.EnterNewCharacter();
///     server.Arrange([](server::Player me) { me.Give("(gold,500)"); });
///     Protocol_character::BagExpand(1);
///     EXPECT_EQ(AwaitReplies(), 0);
class LiveServer {
 public:
  explicit LiveServer(server::ServerOptions options = {});
  ~LiveServer();

  /// Stops the server and starts it again on the same port and saves, with `options` as they are now.
  void Restart();

  /// The version entry, then the configuration tables.
  void Synchronise();
  void CreateGuest();
  /// Returns the new character's id.
  int CreateCharacter(const std::string& name, int career = 1);
  void Enter(int character_id);
  /// All of the above.
  int EnterNewCharacter(const std::string& name = "Tester", int career = 1);

  /// Edits the entered character on the server and enters it again, so that the client's stores show the result.
  void Arrange(const std::function<void(server::Player)>& edit);

  /// Sends `copies` of one request of the entered character at once, as no client does, and waits for every answer.
  /// `values` are the operation's arguments in their order. Returns how many were carried out.
  int SendAtOnce(int copies, std::string_view operation, std::vector<std::string> values) const;
  /// Sends different requests of the entered character at once, each an operation and its arguments, and waits for
  /// every answer. Returns whether each was carried out, in their order.
  std::vector<bool> SendTogether(const std::vector<std::pair<std::string, std::vector<std::string>>>& requests) const;

  server::PracticeServer* operator->() const { return server_.get(); }

  static constexpr const char* kGuestPassword = "246810";
  server::ServerOptions options;

 private:
  TempDataFolder folder_;
  std::unique_ptr<server::PracticeServer> server_;
};

/// Steps frames until no request is left. Returns the code of the last error that the replies carried, or 0.
int AwaitReplies();

/// What the stand-in store hands the entered character for the product: a receipt for `ShopBuyIAP`.
std::string CheckOut(int iap_id);

/// Steps frames that take no game time until the condition holds, for what a socket brings whenever it pleases.
/// False after ten real seconds.
[[nodiscard]] bool AwaitSocket(const std::function<bool()>& condition);

}  // namespace tavu
