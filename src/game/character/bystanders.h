// The characters that stand in the scene without fighting.
#pragma once

#include "game/character/character.h"

namespace tavu {

class IconObject;

/// Leaves the field after its template's delay once it has died.
class Bystander : public Character {
 public:
  bool Die(const Ref<Damage>& damage, bool instantRemove) override;
};

/// Only talks.
class Npc final : public Bystander {
 public:
  CharacterType CharaType() const override { return CharacterType::Npc; }
  void InitConversation() override;

  /// The `monster_config` id that it was made from.
  int NpcId = 0;
};

class Props final : public Bystander {
 public:
  CharacterType CharaType() const override { return CharacterType::Props; }
  bool CanbeAttacked() const override { return false; }
};

/// A maze object that is shown as an item's icon.
class IconCharacter final : public Bystander {
 public:
  CharacterType CharaType() const override { return CharacterType::Icon; }
  bool CanbeAttacked() const override { return false; }
  Handle<SceneObject> ChangeModel() override;
  void Recycle() override;

  /// Empty without a model, or if the model has none.
  Handle<IconObject> IconObj() const;
  void SetItemIcon(int itemId);

 private:
  int itemId_ = 0;
};

}  // namespace tavu
