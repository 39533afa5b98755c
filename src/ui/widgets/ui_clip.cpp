/*
 * Tells each list item outside the pool, once per DoClip pass, whether its rectangle touches the
 * screen. The file-wide `enabled` switch is shared by the pass, setEnable and IsEnabled.
 */
#include "ui/widgets/ui_clip.h"

#include "ui/framework/ui_holder.h"
#include "ui/framework/ui_linker.h"
#include "ui/widgets/ui_adapt_screen.h"

namespace tavu {
namespace {

bool enabled = true;

bool IsOnScreen(const gui::RectTransform& rect, const UIAdaptScreen& adapt) {
  const auto corners = rect.WorldCorners();
  const Vec2 low = Vec2(corners[0]) * adapt.GetFixRate4TransformUICamera();
  const Vec2 high = Vec2(corners[2]) * adapt.GetFixRate4TransformUICamera();
  // The screen is centred on the origin. For a reference of 1920 by 1080 at scale rate 1, half is
  // (960, 540), and an item whose left edge lies at exactly 960 still counts as visible.
  const Vec2 half = adapt.referenceResolution * Vec2(adapt.GetScaleRate(), 1) * 0.5f;
  return high.x >= -half.x && low.x <= half.x && high.y >= -half.y && low.y <= half.y;
}

}  // namespace

void UIClip::DoClip() {
  if (!enabled) return;
  const Handle<UIAdaptScreen> adapt = UIAdaptScreen::Instance();
  // By position: waking an item may register further views.
  const UILinker::HolderDict& holders = UILinker::uiHolderDict();
  for (std::size_t i = 0; enabled && i < holders.size(); ++i) {
    const Handle<UIHolder> holder = holders.nth(i)->second;
    if (!holder || holder->curIdxInList < 0 || holder->IsInThePool()) continue;
    // Without a UIAdaptScreen the pass switches clipping off, and it stays off until
    // setEnable(true).
    enabled = static_cast<bool>(adapt);
    if (enabled) holder->SetInScreen(IsOnScreen(holder->rectTransform(), *adapt));
  }
}

void UIClip::setEnable(bool enable) {
  enabled = enable;
  if (enable) return;
  for (const Handle<UIHolder>& holder : UILinker::AllHolders()) {
    if (holder && !holder->IsInThePool()) holder->SetInScreen(true);
  }
}

bool UIClip::IsEnabled() { return enabled; }

}  // namespace tavu
