/*
 * Helpers for the login panels that turn message ids into tips, notices and questions and answer
 * small queries about the server and the distribution channel, with no state of their own.
 */
#include "ui/features/login/login_support.h"

#include "engine/core/time.h"
#include "game/rules/login/account_rules.h"
#include "net/platform_manager.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/login/login_scene.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

constexpr MessageId kCopyright{4586};
constexpr MessageId kServerClosed{10519};
constexpr PlatformType kChannelWithoutBackButton = 23;

}  // namespace

// Shows the tip itself, so on false a caller only has to return.
bool CheckServerOpen(int serverId) {
  const bool closed = UIFeatureAccount::IsServerClosed(serverId);
  if (closed) ShowLoginTip(kServerClosed);
  return !closed;
}

// Several replies can lead to the same panel, and this keeps an open one from being loaded again.
void OpenUnlessOpen(UIPanelType type) {
  if (!UIHub::IsOpen(type)) UIHub::LoadUI(type);
}

void ShowLoginTip(MessageId message) { ShowTipEvenIfOff(DataParserHelper::getMessage(message)); }

void ShowNotice(MessageId message) { UIFeatureCommon::OpenDialog(DataParserHelper::getMessage(message)); }

// Returns before the player has answered, so whatever onConfirm captures must still be valid
// later.
void AskThen(MessageId question, std::function<void()> onConfirm) {
  UIHub::LoadCheckDialog_Notify(DataParserHelper::getMessage(question), UIHub::ConfirmAndCancelButtons(),
                                UIHub::OnConfirm(std::move(onConfirm)));
}

// The year is read from the local time at each call and added directly to the message text.
std::string CopyrightLine() { return DataParserHelper::getMessage(kCopyright) + ToText(Time::LocalNow().Year()); }

bool ChannelHidesBackButton() { return PlatformManager::Instance().CurrentPlatformType() == kChannelWithoutBackButton; }

void StopAutoLogin() {
  // Without a platform plugin there is no auto-login to stop, and the call does nothing.
  if (const Ref<PlatformPluginBase>& plugin = PlatformManager::Instance().CurrentPlugin()) plugin->AutoLogin = false;
}

}  // namespace tavu
