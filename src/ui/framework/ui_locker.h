#pragma once

#include "engine/scene/component.h"

namespace tavu {

class UIActionBase;

/// Shows a widget as locked, under a lock or a clock.
class UILocker : public Component {
  TAVU_REFLECTED(UILocker);

  static constexpr int kLockMask = 0;
  static constexpr int kClockMask = 1;

  /// Shows the overlay and disables the widget, or the reverse.
  void SetLock(bool isLock);
  /// Shows or hides the widget itself.
  void SetShow(bool isShow);
  /// Any other type hides both masks.
  void SetLockTyp(int maskType);
  /// Its overlay is up.
  bool Locked() const;

 private:
  void PlaceSideBySideIfLow();

  /// The overlay.
  Handle<SceneObject> con_;
  Handle<UIActionBase> lockedObj_;
  Handle<SceneObject> typ_locker_;
  Handle<SceneObject> typ_clocker_;
  /// Shown only while unlocked.
  Handle<SceneObject> lockedTxt_;
};

}  // namespace tavu
