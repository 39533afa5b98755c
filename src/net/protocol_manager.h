#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <string_view>

#include "data/wire/operation_table.h"
#include "engine/core/handle.h"
#include "shell/while_alive.h"

namespace tavu {

using CustomCallbackDelegate = std::function<void()>;

/// What requests need of the UI.
class IRequestDialogs {
 public:
  virtual ~IRequestDialogs() = default;

  /// False until the UI root exists.
  virtual bool CanShowDialogs() const = 0;
  virtual bool IsGuidePlaying() const = 0;
  virtual void LoadWaiting() = 0;
  virtual void CloseWaiting() = 0;
  /// The check dialog with a single button. Run `on_closed`, which may be empty, when the dialog is answered; dropping
  /// it unused counts as closing too.
  virtual void ShowNotice(const std::string& text, const std::string& button, std::function<void()> on_closed) = 0;
};

/// Stands between the request functions and the transport: callbacks, blocks, retries and the server's addresses.
namespace ProtocolManager {

/// Attaches callbacks to the request just made; either may be empty, and only a request's first pair counts.
void SetHttpCallback(CustomCallbackDelegate successCallback, CustomCallbackDelegate failedCallback = {});

/// For a caller that the reply may outlive, such as a panel: the callbacks (its member functions, lambdas or null) are
/// skipped once `receiver` is gone.
template <std::derived_from<Tracked> Receiver, class Success, class Failed = std::nullptr_t>
void SetHttpCallback(Receiver* receiver, Success successCallback, Failed failedCallback = nullptr) {
  const auto guard = [&]<class Callback>(Callback callback) -> CustomCallbackDelegate {
    if constexpr (std::is_null_pointer_v<Callback>) {
      return {};
    } else {
      return WhileAlive(receiver, std::move(callback));
    }
  };
  SetHttpCallback(guard(std::move(successCallback)), guard(std::move(failedCallback)));
}

/// With none, nothing is shown and retries are silent.
void SetDialogs(Ref<IRequestDialogs> dialogs);
Ref<IRequestDialogs> Dialogs();

/// The waiting indicator is open while any UI block is held.
void AddProtocolBlock(BlockType blockType);
void RemoveProtocolBlock(BlockType blockType);
int blockOverlapCount(BlockType blockType);

/// For the transport, after a failure to send. False if the operation is never retried. Otherwise takes a UI block,
/// which the retry releases, and runs `retry` at once or when the player has been told.
bool ConfirmRetryRequest(std::string_view protocol_name, std::function<void()> retry);
/// For the transport: tells the player that a reply could not be handled.
void ShowRequestFailure();

/// The version record's address once it has arrived, else the build's entry address.
std::string baseUrl();
/// The account's selected server; 1 with no account.
int server_id();
/// The selected server's address, or `baseUrl` when the server table lacks it.
std::string getServerUrl();
/// Empty when the server table lacks the selected server.
std::string getChatServerUrl();
std::string getApayPayCallbackUrl();

}  // namespace ProtocolManager
}  // namespace tavu
