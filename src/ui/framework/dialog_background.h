#pragma once

#include <optional>

#include "engine/core/signal.h"
#include "ui/framework/ui_binder.h"

namespace tavu {

/// The dimmed screen under a dialog.
class UIBinderDialogBG : public UIBinder {
 public:
  static constexpr int kOnCloseDialog = 1;

  void OnStart() override;
  void OnUpdate() override;
  void OnUnbindEvents() override { onTriggerHostPanel.Clear(); }

  /// Acts once for each showing.
  void CloseDialogByDarkBg() {
    if (!std::exchange(hasClickBtn_, true)) onTriggerHostPanel.Raise();
  }

  /// Lets the dimming under it show alone, where its dialog covers a dimmed window whole, since each one more darkens
  /// the screen round the window towards black. Clear, it still takes the taps that close its dialog.
  void SetClear(bool clear);
  /// The dialog asked to dim no further where it covers the window under it whole: asked each frame, since that
  /// window, or the dialog's as it opens, may change its size.
  int dimsOnceFor = kNoId;

  Signal<> onTriggerHostPanel;

 private:
  bool hasClickBtn_ = false;
  std::optional<float> shownAlpha_;  // while clear
};

}  // namespace tavu
