#pragma once

#include <deque>

#include "ui/framework/ui_hooks.h"

namespace tavu {

class UIBinderSystemNotify;

/// Starts system-notice strips one after another, half a second apart unless a new one arrives.
class UIHudText_CacheOne final : public INoticeQueue {
 public:
  void Setinfo(Handle<SceneObject> panel, const std::string& des, float time) override;
  void OnUpdate() override;
  void OnEnd() override;

 private:
  std::deque<Handle<UIBinderSystemNotify>> goes_;
  bool isEnableNext_ = false;
  bool isWork_ = true;
  float timer_ = 0;
};

}  // namespace tavu
