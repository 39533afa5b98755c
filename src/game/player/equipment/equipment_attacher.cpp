/*
 * Puts the models of worn items on a character's body and takes them off again. `Equip` chooses a
 * prefab for the slot, drops what the slot showed before and hands the model to `Attach`, which
 * hangs it from a bone or skins it to the skeleton. `attachments_` records by slot which objects,
 * trails and prefab name are on the body `skeleton_`, and removal and trails work from that
 * record. `Init` must come first, as it sets the character and ties the weapon's trails to its
 * casts.
 */
#include "game/player/equipment/equipment_attacher.h"

#include <algorithm>

#include "data/game_variant.h"
#include "engine/render/trail.h"
#include "engine/scene/prefab.h"
#include "game/actors/actor.h"
#include "game/character/character.h"
#include "game/player/equipment/equipment_slots.h"

namespace tavu {
namespace {

constexpr std::string_view kRightHand = "Weapon_R";
constexpr std::string_view kLeftHand = "Weapon_L";

/// The bodies of the alternate skin are modelled with their gear.
bool IsAlternateSkin(Actor& actor) {
  return GameManager::IsMajia() && actor.Object().Name().find("_mj") != std::string::npos;
}

}  // namespace

void EquipmentAttacher::Init(Character& chara) {
  chara_ = &chara;
  chara.OnCastSkill.Add(this, [this] { ActiveTrails(EquipmentSlotType::Weapon); });
  chara.OnEndCastSkill.Add(this, [this] { DisableTrails(EquipmentSlotType::Weapon); });
}

// Null means that nothing can be put on now: no character, no actor, no animator or an alternate
// skin. `Equip` then leaves everything as it is.
Handle<SceneObject> EquipmentAttacher::Skeleton() const {
  const Handle<Actor> actor = chara_ ? chara_->OwnerActor : nullptr;
  if (!actor || IsAlternateSkin(*actor) || !actor->ActorAnimator()) return nullptr;
  return &actor->ActorAnimator()->Object();
}

// True if another worn dress takes this slot's place. The slot's own item is left out, or a dress
// related to its own slot would hide itself.
bool EquipmentAttacher::IsCovered(const EquipmentSlot& slot) const {
  return std::ranges::any_of(chara_->equipmentSlots().Dresses(), [&](const Ref<Dress>& dress) {
    return dress->RelatedSlotType == slot.SlotType && dress != slot.equipment();
  });
}

void EquipmentAttacher::Equip(EquipmentSlot& slot) {
  const Handle<SceneObject> skeleton = Skeleton();
  if (!skeleton || slot.SlotType == EquipmentSlotType::Shifting || IsCovered(slot)) return;
  // Bodies are pooled, so the last one must go back bare.
  if (skeleton != skeleton_) DetachAll();
  skeleton_ = skeleton;

  const Ref<Equipment> item = slot.equipment();
  const std::string name = item && !item->PrefabName.empty() ? item->PrefabName : slot.DefaultModelName;
  // A slot that shows nothing has an empty name, so an empty slot without a default part ends here
  // too.
  if (name == GetAttachedPrefabName(slot.SlotType)) return;

  const Handle<SceneObject> model = name.empty() ? nullptr : LoadTemplate(name);
  // The old model goes even if the new one failed to load; the slot is then bare and listeners
  // still hear of it.
  const bool removed = Detach(slot.SlotType);
  if (model) {
    Attach(slot.SlotType, item.As<Dress>(), model);
    // Set after `Attach`, and even if the bone was missing, so the same prefab isn't loaded again
    // at the next call.
    attachments_[slot.SlotType].prefabName = name;
  }
  if (model || removed) OnEquipModelChange.Raise({item});
}

void EquipmentAttacher::Attach(EquipmentSlotType slotType, const Ref<Dress>& dress, Handle<SceneObject> model) {
  // A dress replaces what its related slot shows: one related to the weapon takes the weapon off,
  // and `IsCovered` then keeps it off while the dress is worn.
  if (dress) Detach(dress->RelatedSlotType);
  const bool isWeapon = slotType == EquipmentSlotType::Weapon;
  // Weapons and dresses of the attachment type are rigid and hang from a bone; the rest must bend
  // with the body.
  if (!isWeapon && !(dress && dress->dressType == DressType::Attachment)) return AttachSkeletalMesh(slotType, model);

  AttachStaticMesh(slotType, isWeapon ? kRightHand : dress->HelperName, model);
  const bool isHeld = isWeapon || dress->RelatedSlotType == EquipmentSlotType::Weapon;
  // An assassin holds a second copy in the left hand. Both copies are recorded under the same
  // slot, so they come off together.
  if (isHeld && chara_->ClassType == CharacterClassType::Assassin) AttachStaticMesh(slotType, kLeftHand, model, true);
}

void EquipmentAttacher::AttachStaticMesh(EquipmentSlotType slotType, std::string_view boneName,
                                         Handle<SceneObject> model, bool mirrored) {
  const Handle<SceneObject> bone = skeleton_->FindInTree(boneName);
  if (!bone) return;
  const Handle<SceneObject> copy = Instantiate(model, bone);
  Transform& placement = copy->GetTransform();
  placement.SetLocalPosition({0, 0, 0});
  placement.SetLocalEulerAngles({0, 0, 0});
  // The hands' joints mirror each other across the body, so a right-hand model in the left hand is mirrored too, or
  // a blade that leans out from the right hand would lean into the left forearm. Renderers and trails keep to it.
  placement.SetLocalScale(bone->GetTransform().LocalScale() * Vec3(mirrored ? -1 : 1, 1, 1));
  copy->SetLayerRecursively(bone->Layer());

  Attachment& attachment = attachments_[slotType];
  attachment.objects.push_back(copy);
  if (const Handle<WeaponTrail> trail = copy->GetComponentInChildren<WeaponTrail>()) attachment.trails.push_back(trail);
}

void EquipmentAttacher::AttachSkeletalMesh(EquipmentSlotType slotType, Handle<SceneObject> model) {
  const Handle<SceneObject> copy = Instantiate(model);
  copy->SetLayerRecursively(chara_->OwnerActor->Object().Layer());
  for (const Handle<SkinnedMeshRenderer>& part : copy->GetComponentsInChildren<SkinnedMeshRenderer>()) {
    // The part must follow the body's bones, not those it was loaded with.
    part->RebindBones(*skeleton_);
    part->Object().SetParent(skeleton_, Keep::Local);
    // The parts are recorded one by one, since they no longer share a root of their own.
    attachments_[slotType].objects.push_back(&part->Object());
  }
  // Only its own skeleton is left, unless the root itself was a part.
  if (!copy->Parent()) copy->DestroyNow();
}

bool EquipmentAttacher::Detach(EquipmentSlotType slotType) {
  // The entry leaves the map before its objects are destroyed, which is also what lets the loop in
  // `DetachAll` end.
  const auto entry = attachments_.extract(slotType);
  if (!entry) return false;
  for (const Handle<SceneObject>& object : entry.mapped().objects) {
    // An object may already have gone with its body.
    if (object) object->DestroyNow();
  }
  return true;
}

void EquipmentAttacher::DetachAll() {
  while (!attachments_.empty()) Detach(attachments_.begin()->first);
}

void EquipmentAttacher::UpdateEquipments() {
  if (!chara_) return;
  const std::string& body = chara_->CurrentPrefabName;
  const bool isOwnBody = !body.empty() && body == chara_->DefaultPrefabName();
  for (const auto& [type, slot] : chara_->equipmentSlots().Slots()) {
    // Relies on the order of the enum: the kinds after `Wings` are the ones that fit any body.
    if (isOwnBody || type > EquipmentSlotType::Wings) Equip(*slot);
  }
}

void EquipmentAttacher::Release() {
  DetachAll();
  if (chara_) {
    chara_->OnCastSkill.RemoveAll(this);
    chara_->OnEndCastSkill.RemoveAll(this);
  }
  OnEquipModelChange.Clear();
}

std::vector<Handle<SceneObject>> EquipmentAttacher::GetAttachedObject(EquipmentSlotType slotType) const {
  // Empty for a slot that shows nothing; the lookup adds no entry.
  return ValueOr(attachments_, slotType).objects;
}

std::string EquipmentAttacher::GetAttachedPrefabName(EquipmentSlotType slotType) const {
  return ValueOr(attachments_, slotType).prefabName;
}

// Trails hang only on weapons, so these three keep to the weapon's list whatever slot they are given. Both walk that
// list rather than a copy, since every cast calls them; a trail calls nothing back.
void EquipmentAttacher::ActiveTrails(EquipmentSlotType /*slotType*/) {
  const auto attached = attachments_.find(EquipmentSlotType::Weapon);
  if (attached == attachments_.end()) return;
  for (const Handle<WeaponTrail>& trail : attached->second.trails) {
    if (!trail) continue;
    trail->Init();
    trail->Activate();
  }
}

void EquipmentAttacher::DisableTrails(EquipmentSlotType /*slotType*/) {
  const auto attached = attachments_.find(EquipmentSlotType::Weapon);
  if (attached == attachments_.end()) return;
  for (const Handle<WeaponTrail>& trail : attached->second.trails) {
    if (trail) trail->Deactivate();
  }
}

void EquipmentAttacher::RemoveTrials(EquipmentSlotType /*slotType*/) {
  // Tested first because `[]` would add an empty entry for a weapon that isn't there.
  if (attachments_.contains(EquipmentSlotType::Weapon)) attachments_[EquipmentSlotType::Weapon].trails.clear();
}

}  // namespace tavu
