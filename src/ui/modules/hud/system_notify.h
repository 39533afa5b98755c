#pragma once

#include <optional>
#include <string>

#include "engine/core/time.h"
#include "ui/framework/ui_binder.h"

namespace tavu {

/// A strip of text that stays hidden until the notice queue starts it, and then closes itself.
class UIBinderSystemNotify : public UIBinder {
 public:
  void SetInfo(const std::string& text, float seconds) {
    onUpdateTxt(Txt_Notice, text);
    onUpdateState(Con_Strip, UIStateType::Hide);
    delayTime_ = seconds;
  }
  void StartShow() {
    timer_ = 0;
    onUpdateState(Con_Strip, UIStateType::Show);
  }
  /// It then stays until it is closed from outside.
  void SetDisableAnim() { timer_.reset(); }

  void OnUpdate() override {
    if (!timer_ || (*timer_ += Time::Delta()) < delayTime_) return;
    timer_.reset();
    Close();
  }

 private:
  enum Slot { Txt_Notice = 1, Con_Strip = 2 };

  float delayTime_ = 0;
  /// The seconds shown, while it is counting.
  std::optional<float> timer_;
};

}  // namespace tavu
