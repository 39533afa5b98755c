#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"
#include "game/character/character_events.h"
#include "game/character/character_types.h"

namespace tavu {

class Dress;
class EquipmentSlot;
class SceneObject;
class WeaponTrail;

/// Shows what a character wears on its model: weapons and attachments hang from a bone, and other parts are skinned to
/// its skeleton. The weapon leaves a trail during a skill.
class EquipmentAttacher final : public Tracked {
 public:
  void Init(Character& chara);
  /// Shows the slot's item, or else its default body part. Cheap when that is what shows already.
  void Equip(EquipmentSlot& slot);
  /// Shows every slot; on a body that isn't the character's own, only the tail and the aura.
  void UpdateEquipments();
  /// Takes everything off the body, and stops following the character.
  void Release();

  std::vector<Handle<SceneObject>> GetAttachedObject(EquipmentSlotType slotType) const;
  std::string GetAttachedPrefabName(EquipmentSlotType slotType) const;

  void ActiveTrails(EquipmentSlotType slotType);
  void DisableTrails(EquipmentSlotType slotType);
  /// Forgets the trails, which stay on the model.
  void RemoveTrials(EquipmentSlotType slotType);

  /// Its item is empty for a default body part.
  Signal<const EquipmentEventArgs&> OnEquipModelChange;

 private:
  /// What one slot has put on the body.
  struct Attachment {
    std::string prefabName;
    std::vector<Handle<SceneObject>> objects;
    std::vector<Handle<WeaponTrail>> trails;
  };

  Handle<SceneObject> Skeleton() const;
  bool IsCovered(const EquipmentSlot& slot) const;
  void Attach(EquipmentSlotType slotType, const Ref<Dress>& dress, Handle<SceneObject> model);
  /// `mirrored` across the hand's side, for a right-hand model held in the left.
  void AttachStaticMesh(EquipmentSlotType slotType, std::string_view boneName, Handle<SceneObject> model,
                        bool mirrored = false);
  void AttachSkeletalMesh(EquipmentSlotType slotType, Handle<SceneObject> model);
  /// Whether there was anything to take off.
  bool Detach(EquipmentSlotType slotType);
  void DetachAll();

  Handle<Character> chara_;
  /// The body that `attachments_` are on.
  Handle<SceneObject> skeleton_;
  std::map<EquipmentSlotType, Attachment> attachments_;
};

}  // namespace tavu
