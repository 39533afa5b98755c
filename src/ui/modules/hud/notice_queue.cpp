/*
 * Queued strips wait hidden; an update starts at most one, from the front, and the strip's own
 * timer closes it later.
 */
#include "ui/modules/hud/notice_queue.h"

#include "ui/framework/ui_holder.h"
#include "ui/modules/hud/system_notify.h"

namespace tavu {
namespace {

constexpr float kInterval = 0.5f;

}  // namespace

void UIHudText_CacheOne::Setinfo(Handle<SceneObject> panel, const std::string& des, float time) {
  const auto strip = panel->GetComponent<UIHolder>()->GetBinder<UIBinderSystemNotify>();
  if (!strip) return;
  strip->SetInfo(des, time);
  goes_.emplace_back(strip.Get());
  isEnableNext_ = true;
}

void UIHudText_CacheOne::OnUpdate() {
  // A strip that was closed while it waited takes no turn.
  std::erase_if(goes_, [](const auto& strip) { return !strip || !strip->Holder(); });
  if (!isWork_ || goes_.empty()) return;
  // An arrival raises this flag too, so the front strip, not necessarily the new one, starts
  // without waiting out the interval.
  if (std::exchange(isEnableNext_, false)) {
    goes_.front()->StartShow();
    goes_.pop_front();
    timer_ = 0;
  }
  if (timer_ >= kInterval) {
    isEnableNext_ = true;
  } else {
    timer_ += Time::Delta();
  }
}

// Nothing sets `isWork_` again, so strips still queued here are not started by later updates.
void UIHudText_CacheOne::OnEnd() {
  isWork_ = false;
  for (const auto& strip : goes_) {
    if (strip) strip->SetDisableAnim();
  }
}

}  // namespace tavu
