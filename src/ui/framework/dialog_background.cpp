/*
 * Drives the dimming layer under a dialog. Each start resets what belonged to the previous
 * showing, and each update has the hub settle the dimming for the dialog named in dimsOnceFor, if
 * it is still open.
 */
#include "ui/framework/dialog_background.h"

#include "engine/gui/image.h"
#include "ui/framework/ui_holder.h"
#include "ui/framework/ui_hub.h"

namespace tavu {

void UIBinderDialogBG::OnStart() {
  hasClickBtn_ = false;
  dimsOnceFor = kNoId;
  // A pooled one shows again for another dialog.
  SetClear(false);
}

void UIBinderDialogBG::OnUpdate() {
  if (dimsOnceFor == kNoId) return;
  if (const Handle<UIHolder> dialog = UIHub::GetHolder(dimsOnceFor)) UIHub::DimOnceOverWindowUnder(*dialog);
}

void UIBinderDialogBG::SetClear(bool clear) {
  // shownAlpha_ is set exactly while clear, so clearing twice can't store 0 as the alpha to
  // restore.
  if (clear == shownAlpha_.has_value()) return;
  const Handle<UIHolder> holder = Holder();
  const auto image = holder ? holder->Object().GetComponent<gui::Image>() : nullptr;
  if (!image) return;
  if (clear) {
    shownAlpha_ = image->GetColor().a;
    image->SetAlpha(0);
  } else {
    image->SetAlpha(*std::exchange(shownAlpha_, std::nullopt));
  }
}

}  // namespace tavu
