#pragma once

#include "engine/core/signal.h"
#include "ui/framework/ui_binder.h"

namespace tavu {

/// The dimmed screen under a dialog.
class UIBinderDialogBG : public UIBinder {
 public:
  static constexpr int kOnCloseDialog = 1;

  void OnStart() override { hasClickBtn_ = false; }
  void OnUnbindEvents() override { onTriggerHostPanel.Clear(); }

  /// Acts once for each showing.
  void CloseDialogByDarkBg() {
    if (!std::exchange(hasClickBtn_, true)) onTriggerHostPanel.Raise();
  }

  Signal<> onTriggerHostPanel;

 private:
  bool hasClickBtn_ = false;
};

}  // namespace tavu
