#pragma once

#include "engine/scene/component.h"

namespace tavu {

/// Switches whether the player's AI casts skills by itself, and keeps the choice on the server. It goes on a button.
class AutoCastButton final : public Component {
  TAVU_REFLECTED(AutoCastButton);

  void OnClickAutoCast();
  void SetupButton(bool autoCast);

  /// Shown while it is off, and while it is on.
  Handle<SceneObject> autoText, cancelText;

 private:
  void OnStarted() override;
  void FollowPlayer();
  void FollowAI();
  void Refresh();
};

}  // namespace tavu
