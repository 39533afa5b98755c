#pragma once

#include <utility>
#include <vector>

#include "ui/modules/hud/hud_label.h"

namespace tavu {

class Animator;

/// A damage number on a splash.
class UText_Damage : public UText {
  TAVU_REFLECTED(UText_Damage);

  /// `advLev` from 0 to 2 makes it more emphatic.
  void SetInfo(int value, int advLev, bool isEnemy);

  Handle<Animator> infoAnimator;
  Handle<gui::Image> bloodImg1, bloodImg2, bloodImg3, bloodImg4;
  Handle<gui::Text> infoTxt;
  /// The splash is turned by the one and mirrored by the other.
  Handle<SceneObject> bloodCon, bloodMirrorCon;
  float bloodImageScale = 1;
};

/// Shows a damage number for each "UW_Battle-HPInfo", until its animation ends.
class UIHudText_Damage : public Component {
  TAVU_REFLECTED(UIHudText_Damage);

  /// Empty, with an error, if there is none.
  static Handle<UIHudText_Damage> Instance();

  /// `hit` is the emphasis, and whether an enemy was hit.
  void SetHpInfo(Vec3 position, int value, std::pair<int, bool> hit);

 private:
  void OnCreated() override;
  void OnDestroyed() override;
  void OnAnimComplete(UText& label);

  std::vector<Handle<SceneObject>> hpConList_;
};

}  // namespace tavu
