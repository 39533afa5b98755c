#include "ui/features/common/dialogs/dialogs.h"

namespace tavu {

void RegisterCommonDialogs(UIHandler& handlers) {
  RegisterCheckDialogs(handlers);
  RegisterSelectBuyCount(handlers);
  RegisterChangeTips(handlers);
  RegisterRule(handlers);
  RegisterInformationPopups(handlers);
  RegisterWaiting(handlers);
  RegisterLoading(handlers);
  RegisterSettings(handlers);
  RegisterGiftPack(handlers);
}

}  // namespace tavu
