#pragma once

#include <functional>
#include <string>

#include "data/conditions/data_parser_helper.h"

namespace tavu {

/// What the account's code needs of the layers above, which fill it in. Any may be empty.
struct AccountHooks {
  static AccountHooks& Instance();

  /// Leaves the lobby state, which ends with "UI_SignOut".
  std::function<void()> exitLobby;
  std::function<int()> lastCompletedGuideGroup;
  /// As the frame-rate display measures it.
  std::function<float()> frameRate;
};

/// Returns to the login scene.
void ExitLobby();
/// The check dialog with a single button. With no interface to show it, it counts as answered.
void ShowAccountNotice(const std::string& text, MessageId button, std::function<void()> onConfirm = {});

/// Starts the server's notices, the clock's following of GM time moves, the payments and the build's publisher plugin.
void RegisterAccount();
/// Offers each publisher's plugin afresh; that of this build's distribution becomes current, unless one already is.
void OfferPublisherPlugins();

namespace GameManager {
/// Has the publisher's SDK check the expansion file, in a build that ships one.
void CheckObb();
}  // namespace GameManager

}  // namespace tavu
