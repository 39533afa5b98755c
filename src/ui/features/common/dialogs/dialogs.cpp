#include "ui/features/common/dialogs/dialogs.h"

namespace tavu {

void RegisterCommonDialogs(UIHandler& handlers) {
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
