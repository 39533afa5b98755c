#pragma once

#include "engine/scene/component.h"

namespace tavu {

/// When the player comes back to the application: signs out after a long absence, and otherwise enters the character
/// again if a new game day has begun.
class FocusChecks : public Component {
  TAVU_REFLECTED(FocusChecks);

 private:
  void OnFocusChanged(bool focused) override;
};

}  // namespace tavu
