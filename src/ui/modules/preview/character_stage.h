#pragma once

#include "engine/scene/component.h"
#include "ui/framework/ui_preview.h"

namespace tavu {

class Character;

/// Shows a character in a panel.
class CharacterStage : public Component, public IUI3DModel {
 public:
  void UpdateModel(const Ref<Character>& chara);
  void UpdateModel(int charaClassTypID);
  void TriggerEnterGameAnimation();
};

}  // namespace tavu
