/*
 * Adds to the common character what bystanders need: removal after death, an npc's speech
 * balloons, and an item icon that outlasts a change of model.
 */
#include "game/character/bystanders.h"

#include "game/actors/actor.h"
#include "game/character/icon_object.h"

namespace tavu {

bool Bystander::Die(const Ref<Damage>& damage, bool instantRemove) {
  // A refused death must not schedule a removal.
  if (!Character::Die(damage, instantRemove)) return false;
  DeleteAfter(instantRemove ? 0 : DieDisappearDelay());
  return true;
}

void Npc::InitConversation() {
  Character::InitConversation();
  AddBalloons(Speaker::Npc, NpcId);
}

Handle<IconObject> IconCharacter::IconObj() const {
  return OwnerActor ? OwnerActor->GetComponentInChildren<IconObject>(Inactive::Include) : nullptr;
}

void IconCharacter::SetItemIcon(int itemId) {
  // Kept even without a model, so that `ChangeModel` can show it later.
  itemId_ = itemId;
  if (const Handle<IconObject> icon = IconObj()) icon->SetIconByItem(itemId);
}

Handle<SceneObject> IconCharacter::ChangeModel() {
  const Handle<SceneObject> model = Character::ChangeModel();
  SetItemIcon(itemId_);
  return model;
}

void IconCharacter::Recycle() {
  // Cleared before the base call, which ends by disposing of the object.
  itemId_ = 0;
  Character::Recycle();
}

}  // namespace tavu
