#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/framework/ui_scene.h"

namespace tavu {

/// The game's interface root: each scene's default panels, the events that every screen needs, and the markers.
class UILogic final : public UILogicBase {
 public:
  static UILogic& Instance();

  /// A group's work for each frame after the panels', in the order first set. Setting a name again replaces it, since
  /// the groups register again with each start of the interface.
  void SetFrameWork(std::string_view name, std::function<void()> work);

 private:
  UILogic();

  void HandleBasicEvent(bool isAdd) override;
  void StartUIFeatures() override;
  void UpdateUIFeatures() override;
  void EndUIFeatures() override;

  std::vector<std::pair<std::string, std::function<void()>>> frameWork_;
};

}  // namespace tavu
