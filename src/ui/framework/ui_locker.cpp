#include "ui/framework/ui_locker.h"

#include "engine/core/reflect.h"
#include "ui/framework/ui_action_base.h"

namespace tavu {

TAVU_REFLECT(UILocker, Component, con_, lockedObj_, typ_locker_, typ_clocker_, lockedTxt_);

void UILocker::SetLock(bool isLock) {
  con_->SetActive(isLock);
  lockedObj_->SetStateType(isLock ? UIStateType::Disable : UIStateType::Enable);
  if (lockedTxt_) lockedTxt_->SetActive(!isLock);
}

void UILocker::SetShow(bool isShow) { lockedObj_->Object().SetActive(isShow); }

void UILocker::SetLockTyp(int maskType) {
  if (typ_clocker_) typ_clocker_->SetActive(maskType == kClockMask);
  if (typ_locker_) typ_locker_->SetActive(maskType == kLockMask);
}

}  // namespace tavu
