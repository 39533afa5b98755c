#include "ui/features/login/login.h"

#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "net/platform_manager.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/lobby/game_entry.h"
#include "ui/features/login/login_scene.h"
#include "ui/features/login/login_support.h"
#include "ui/modules/hud/vals_change_tip.h"
#include "ui/widgets/ui_model_area.h"

namespace tavu {
namespace {

constexpr MessageId kCopyright{4586};
constexpr PlatformType kChannelWithoutBackButton = 23;

}  // namespace

void OpenUnlessOpen(UIPanelType type) {
  if (!UIHub::IsOpen(type)) UIHub::LoadUI(type);
}

void ShowLoginTip(MessageId message) {
  bool& enabled = UIHudText_ValsChangeTip::Instance().isEnable;
  const bool wasEnabled = std::exchange(enabled, true);
  ShowTip(message);
  enabled = wasEnabled;
}

void ShowNotice(MessageId message) { UIFeatureCommon::OpenDialog(DataParserHelper::getMessage(message)); }

void AskThen(MessageId question, std::function<void()> onConfirm) {
  UIHub::LoadCheckDialog_Notify(DataParserHelper::getMessage(question), UIHub::ConfirmAndCancelButtons(),
                                UIHub::OnConfirm(std::move(onConfirm)));
}

std::string CopyrightLine() { return DataParserHelper::getMessage(kCopyright) + ToText(Time::LocalNow().Year()); }

bool ChannelHidesBackButton() { return PlatformManager::Instance().CurrentPlatformType() == kChannelWithoutBackButton; }

void StopAutoLogin() {
  if (const Ref<PlatformPluginBase>& plugin = PlatformManager::Instance().CurrentPlugin()) plugin->AutoLogin = false;
}

void RegisterLogin(UIHandler& handlers) {
  RegisterTypes<UIModelArea>();
  LoginHooks& hooks = LoginHooks::Instance();
  hooks.scene = []() -> IScene& { return UIScene_Login::Instance(); };
  hooks.firstPanel = UIScene_Login::LoginPanel;
  hooks.checkToLogin = [] { UIScene_Login::Instance().CheckToLogin(); };
  RegisterLoginPanels(handlers);
  RegisterServerPanels(handlers);
  RegisterCharacterSelection(handlers);
  RegisterCharacterCreation(handlers);
}

}  // namespace tavu
