#pragma once

#include "ui/framework/ui_scene.h"

namespace tavu {

/// The game's interface root: each scene's default panels, the events that every screen needs, and the markers.
class UILogic final : public UILogicBase {
 public:
  static UILogic& Instance();

 private:
  UILogic();

  void HandleBasicEvent(bool isAdd) override;
  void StartUIFeatures() override;
  void UpdateUIFeatures() override;
  void EndUIFeatures() override;
};

}  // namespace tavu
