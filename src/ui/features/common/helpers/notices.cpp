#include "data/data_manager.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_hooks.h"

namespace tavu::UIFeatureCommon {
namespace {

/// The codes of refusals that need no more than a tip.
constexpr int kFirstMinorError = 1001;
constexpr int kLastMinorError = 1999;

}  // namespace

void ShowErrorCode(int errcode) {
  const Ref<error_code> error = DataManager::getLastError();
  if (errcode == 0 || !error) return;
  const auto& isGuidePlaying = UIHooks::Get().isGuidePlaying;
  const bool minor = errcode >= kFirstMinorError && errcode <= kLastMinorError;
  if (minor || SimulateMode || (isGuidePlaying && isGuidePlaying())) {
    // Tips are off outside the lobby, where a login step's refusal would otherwise say nothing.
    ShowTipEvenIfOff(error->desc);
  } else {
    OpenDialog(error->desc);
  }
}

void OpenDialog(const std::string& str) { UIHub::LoadCheckDialog_Notify(str, UIHub::ConfirmButton()); }

}  // namespace tavu::UIFeatureCommon
