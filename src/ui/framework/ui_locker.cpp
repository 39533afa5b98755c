#include "ui/framework/ui_locker.h"

#include "engine/core/reflect.h"
#include "engine/gui/rect_transform.h"
#include "ui/framework/ui_action_base.h"

namespace tavu {
namespace {

/// A cover lower than this can't hold its padlock above a line of its condition, so they stand side by side.
constexpr float kLowestStacked = 80;
/// The padlock's room at the left of such a cover.
constexpr float kPadlockRoom = 44;

}  // namespace

TAVU_REFLECT(UILocker, Component, con_, lockedObj_, typ_locker_, typ_clocker_, lockedTxt_);

void UILocker::SetLock(bool isLock) {
  con_->SetActive(isLock);
  if (isLock) PlaceSideBySideIfLow();
  lockedObj_->SetStateType(isLock ? UIStateType::Disable : UIStateType::Enable);
  if (lockedTxt_) lockedTxt_->SetActive(!isLock);
}

void UILocker::PlaceSideBySideIfLow() {
  const gui::RectTransform* cover = gui::RectTransform::Of(*con_);
  if (!cover || cover->Height() >= kLowestStacked) return;
  // Without a condition line there is nothing to share the room with: the padlock stays where its cover puts it.
  const Handle<SceneObject> condition = con_->FindChild("Condition");
  if (!condition) return;
  for (const Handle<SceneObject>& mark : {typ_locker_, typ_clocker_}) {
    if (gui::RectTransform* rect = mark ? gui::RectTransform::Of(*mark) : nullptr) {
      rect->SetAnchors({0, 0.5f}, {0, 0.5f});
      rect->SetPivot({0, 0.5f});
      rect->SetAnchoredPosition({6, 0});
    }
  }
  if (gui::RectTransform* rect = gui::RectTransform::Of(*condition)) {
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsets({kPadlockRoom, 2}, {-4, -2});
  }
}

bool UILocker::Locked() const { return con_ && con_->ActiveSelf(); }

void UILocker::SetShow(bool isShow) { lockedObj_->Object().SetActive(isShow); }

void UILocker::SetLockTyp(int maskType) {
  if (typ_clocker_) typ_clocker_->SetActive(maskType == kClockMask);
  if (typ_locker_) typ_locker_->SetActive(maskType == kLockMask);
}

}  // namespace tavu
