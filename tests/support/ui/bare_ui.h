#pragma once

#include <utility>

#include "engine/platform/input.h"
#include "engine/scene/component.h"
#include "ui/framework/ui_hub.h"
#include "ui/framework/ui_scene.h"

namespace tavu {

/// Runs the interface without the game: the root, the panels' listeners and the back key.
class BareUi : public Component {
 public:
  /// The layers must be registered.
  static void Start() { SceneObject::Create("BareUi")->AddComponent<BareUi>(); }

 private:
  void OnCreated() override { logic_.OnStart(); }
  void OnQuit() override { End(); }
  // A test program's reset destroys it without a quit.
  void OnDestroyed() override { End(); }
  void End() {
    if (std::exchange(running_, false)) logic_.OnEnd();
  }
  void Update() override {
    logic_.OnUpdate();
    if (input::KeyPressed(Key::Escape)) UIHub::CommonBack();
  }

  UILogicBase logic_;
  bool running_ = true;
};

}  // namespace tavu
