/*
 * Brings the registration of the shared dialogs, tips and screens together in one call, passing
 * the same handler to each register function, and first points the guide's upPowerGuide hook at
 * the shared function that serves it.
 */
#include "ui/features/common/dialogs/dialogs.h"

#include "ui/features/common/helpers/awards.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/modules/hud/change_tips.h"

namespace tavu {

void RegisterCommonDialogs(UIHandler& handlers) {
  GuideHooks::Instance().upPowerGuide = UIFeatureCommon::TriggerUpPowerGuide;
  RegisterCheckDialogs(handlers);
  RegisterSelectBuyCount(handlers);
  RegisterChangeTips(handlers);
  RegisterRule(handlers);
  RegisterShowItemDetail(handlers);
  RegisterNoticeDetail(handlers);
  RegisterWebView(handlers);
  RegisterSystemNotify(handlers);
  RegisterWaiting(handlers);
  RegisterLoading(handlers);
  RegisterSetting(handlers);
  RegisterGiftPack(handlers);
}

}  // namespace tavu
