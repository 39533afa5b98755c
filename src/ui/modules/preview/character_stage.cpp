/*
 * Stands a character's figure before a camera of its own, drawing into a render texture when one
 * is given. Making a model takes the stage a place along x, releases the figure before, and then
 * sets up the camera, the new actor and its layer. From then on `FixedUpdate` eases the turning
 * speed that `RotateActor` sets and the `relax` value that `TriggerAnimation` aims elsewhere. The
 * local player's own figure also follows equipment events until `Release`.
 */
#include "ui/modules/preview/character_stage.h"

#include <algorithm>
#include <array>
#include <vector>

#include "data/data_storage.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/actors/effects/shadow_on_ground.h"
#include "game/character/animation_manager.h"
#include "game/character/player.h"
#include "game/player/equipment/equipment_slots.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/player/player_manager.h"
#include "game/skills/skill.h"
#include "game/skills/skill_manager.h"

namespace tavu {
namespace {

// One step of the cycle changes the stance, and each of the other three casts a flourish.
constexpr int kShowCycleLength = 4;
constexpr float kRelaxSpeed = 10;
constexpr float kNearlyRelaxed = 0.9f;
// `Lerp` only nears its target, so a figure counts as alert once its value is below this, not at
// exactly 0.
constexpr float kNearlyAlert = 0.1f;
constexpr float kPointerAxisPerPixel = 0.1f;
/// Side by side this far apart, no stage's camera sees another's figure.
constexpr float kStageSpacing = 100;

/// The stages standing, by place; a free place is empty.
std::vector<bool>& TakenPlaces() {
  // Shared by all stages: an index here times `kStageSpacing` is the x of that stage.
  static std::vector<bool> taken;
  return taken;
}

// Skill ids for one profession: `TriggerAnimation` casts those of `show` in turn, and
// `TriggerEnterGameAnimation` casts `enterGame`.
struct Flourishes {
  std::array<int, kShowCycleLength - 1> show;
  int enterGame;
};

/// Null for anyone but the three professions.
const Flourishes* FlourishesOf(const Actor& actor) {
  static constexpr std::array<Flourishes, 3> kByProfession{
      {{{204, 205, 206}, 210}, {{212, 213, 214}, 213}, {{201, 202, 203}, 211}}};
  const int id = actor.Chara()->Id();
  // Ids count from 1, the table from 0: id 2 gets the second row, whose `enterGame` is 213, while
  // 0 and 4 get null.
  return id >= 1 && id <= std::ssize(kByProfession) ? &kByProfession[id - 1] : nullptr;
}

void SetRelax(Actor& actor, float relax) {
  if (const Handle<Animator> animator = actor.ActorAnimator()) animator->SetFloat("relax", relax);
}

// Both callers set the figure's position before this gives it a parent.
void PutOnStage(Actor& actor, SceneObject& parent) {
  actor.Object().SetLayerRecursively(Layers::Find("UIModel"));
  actor.Object().SetParent(&parent);
  SetRelax(actor, 1);
}

void TakeOffStage(Handle<Actor> actor) {
  if (!actor) return;
  // Held by a `Ref` from before the actor's release, so that the character can still be recycled
  // after it.
  const Ref<Character> chara = actor->Chara();
  if (chara) chara->StopCurrentSkill();
  actor->Release();
  if (chara) {
    // The character was made for the stage. Its body goes to no pool.
    chara->OwnerActor = nullptr;
    chara->Recycle();
  }
  // Hidden at once: its successor stands on the same spot in this frame's picture.
  actor->Object().SetActive(false);
  actor->Object().Destroy();
}

/// At character selection no player manager keeps the slots up to date.
void DressFromStore(const Ref<Character>& chara) {
  const Ref<Player> player = chara.As<Player>();
  if (PlayerManager::Instance() || !player) return;
  const auto& items = DataStorage::Instance().dict_item_info_arr;
  // A player without a stored entry keeps the slots as they are.
  if (items.Contains(player->PlayerUID())) {
    player->equipmentSlots().UpdateByStorage(items.Get(player->PlayerUID()).ToVector());
  }
}

/// Only the local player's own figure changes clothes with the player's equipment.
bool IsLocalPlayer(const Ref<Character>& chara) {
  const Ref<Player> player = chara.As<Player>();
  const Ref<Player> local = PlayerManager::LocalPlayer();
  // Compares ids, not objects: another `Player` object with the local player's id counts as the
  // local player too.
  return player && local && player->PlayerUID() == local->PlayerUID();
}

}  // namespace

TAVU_REFLECT(CharacterStage, Component, rotateSpeed, lerpSpeed, debugInput, sideOffset);

Handle<Camera> CharacterStage::ModelCamera() {
  // Inactive ones count as well, since `SetActive(false)` switches the camera's object off.
  if (!modelCamera_) modelCamera_ = GetComponentInChildren<Camera>(Inactive::Include);
  return modelCamera_;
}

// Takes the lowest free place and keeps it through later models: with 0 and 2 taken, the stage
// gets 1 and stands at x = 100. With none free, `find` gives the end and the list grows by one.
void CharacterStage::TakePlace() {
  if (place_ >= 0) return;
  std::vector<bool>& taken = TakenPlaces();
  place_ = static_cast<int>(std::ranges::find(taken, false) - taken.begin());
  if (place_ == std::ssize(taken)) taken.push_back(false);
  taken[place_] = true;
  GetTransform().SetPosition({kStageSpacing * static_cast<float>(place_), 0, 0});
}

void CharacterStage::OnDestroyed() {
  Release();
  // Only the flag is cleared. The list keeps its length, so the indices of the other stages still
  // hold.
  if (place_ >= 0 && place_ < std::ssize(TakenPlaces())) TakenPlaces()[place_] = false;
  place_ = -1;
}

// Without a character in `data` the figure before is still released, and the handle returned is
// empty.
Handle<SceneObject> CharacterStage::CreateModel(const AnyValue& data, Ref<RenderTexture> texture) {
  TakePlace();
  const Ref<Character> chara = data.Object<Character>();
  if (actor_) Release();
  if (!chara) return {};
  DressFromStore(chara);
  // The figure hangs under the camera here, but under the stage itself in `CreateModelByID`.
  const Handle<SceneObject> model = ShowMainModel(ActorManager::Instance().CreateUIActor(chara),
                                                  ModelCamera()->Object(), std::move(texture), IsLocalPlayer(chara));
  // `model` is empty when no actor was made, and `actor_` must not be followed then.
  if (const auto shadow = model ? actor_->Shadow() : nullptr) shadow->Object().SetActive(false);
  // Needed where no main figure stood before: `Release` was skipped, and side figures may still be
  // there.
  RemoveSideObjects();
  return model;
}

Handle<SceneObject> CharacterStage::CreateModelByID(int id, Ref<RenderTexture> texture) {
  TakePlace();
  if (actor_) Release();
  return ShowMainModel(ActorManager::Instance().CreateUIActor(id), Object(), std::move(texture), false);
}

Handle<SceneObject> CharacterStage::ShowMainModel(Handle<Actor> actor, SceneObject& parent, Ref<RenderTexture> texture,
                                                  bool followsPlayer) {
  rtex_ = std::move(texture);
  ModelCamera()->target_texture = rtex_;
  // Without a texture the camera draws over the picture already there, so it clears the depth and
  // leaves the colours.
  ModelCamera()->clear = rtex_ ? CameraClear::Color : CameraClear::Depth;
  actor_ = actor;
  if (!actor_) return {};
  followsPlayer_ = followsPlayer;
  if (followsPlayer_) FollowEquipment(true);
  // Made where the stage would stand at the origin: it goes along to the stage's own place.
  actor_->GetTransform().SetPosition(actor_->Position() + GetTransform().Position());
  PutOnStage(*actor_, parent);
  return &actor_->Object();
}

Handle<SceneObject> CharacterStage::AddSideModelByID(int id) {
  const Handle<Actor> side = ActorManager::Instance().CreateUIActor(id);
  if (!side) return {};
  // The main figure already stands at the stage's place, so only the offset is added to it.
  // Without one, a side figure made at x = 0 for place 2 goes to x = 200 plus the offset.
  side->GetTransform().SetPosition((actor_ ? actor_->Position() : side->Position() + GetTransform().Position()) +
                                   sideOffset);
  PutOnStage(*side, ModelCamera()->Object());
  actors_.push_back(side);
  return &side->Object();
}

// Swaps the figure but keeps the texture, so whoever shows that texture sees the new one. A stage
// without a texture is left alone.
void CharacterStage::UpdateModel(const Ref<Character>& chara) {
  if (!rtex_) return;
  RemoveSideObjects();
  CreateModel(chara, rtex_);
}

void CharacterStage::UpdateModel(int charaClassTypID) {
  if (rtex_) CreateModelByID(charaClassTypID, rtex_);
}

void CharacterStage::RemoveSideObjects() {
  // The list is emptied before the first figure goes, so nothing called on the way finds one half
  // removed.
  for (const Handle<Actor>& side : std::exchange(actors_, {})) TakeOffStage(side);
}

// Can be called repeatedly, as the flag and the handles are cleared while they are used. Equipment
// events are dropped first, so none reaches a figure being taken off. The camera, texture and
// place stay for the next model.
void CharacterStage::Release() {
  if (actor_) {
    if (std::exchange(followsPlayer_, false)) FollowEquipment(false);
    TakeOffStage(std::exchange(actor_, nullptr));
  }
  RemoveSideObjects();
}

void CharacterStage::OnEnd() {
  // `OnDestroyed` releases once more and then finds nothing left to do.
  Release();
  Object().Destroy();
}

void CharacterStage::SetActive(bool isActive) {
  isActive_ = isActive;
  if (modelCamera_) modelCamera_->Object().SetActive(isActive);
  if (actor_) actor_->Object().SetActive(isActive);
  // Switching an animator back on resets its parameters.
  if (actor_ && isActive) SetRelax(*actor_, relax_);
  for (const Handle<Actor>& side : actors_) {
    if (!side) continue;
    side->Object().SetActive(isActive);
    // `FixedUpdate` eases only the main figure, so a side figure goes straight to the value aimed
    // at.
    if (isActive) SetRelax(*side, relaxTo_);
  }
}

void CharacterStage::SetPosition(float x, float y, float z) {
  ModelCamera()->GetTransform().SetLocalPosition({x, y, z});
}

void CharacterStage::FollowEquipment(bool follow) {
  const Ref<Player> player = PlayerManager::LocalPlayer();
  if (!player) return;
  if (follow) {
    player->OnEquip.Add(this, &CharacterStage::OnEquip);
    player->OnRemoveEquipment.Add(this, &CharacterStage::OnRemoveEquipment);
  } else {
    player->OnEquip.Remove(this, &CharacterStage::OnEquip);
    player->OnRemoveEquipment.Remove(this, &CharacterStage::OnRemoveEquipment);
  }
}

void CharacterStage::OnEquip(const EquipmentEventArgs& args) {
  if (!actor_ || !args.equipment) return;
  // The figure wears a copy: taking a piece off recycles it, which must not strip the player's own of its stats.
  const Ref<Equipment> copy = ItemManager::CreateItem(args.equipment->Id).As<Equipment>();
  if (!copy) return;
  copy->CopyFrom(*args.equipment);
  actor_->Chara()->Equip(copy);
}

void CharacterStage::OnRemoveEquipment(const EquipmentEventArgs& args) {
  // Taken off by slot, since the figure wears a copy and not the piece named in the event.
  if (actor_ && args.equipment) actor_->Chara()->UnEquip(args.equipment->Slot);
}

// With `animationIdx_` at 4 the position is 0, so the stance changes and the index becomes 1; the
// next three calls cast `show[0]` to `show[2]`. A stance step that comes while the figure is still
// easing towards alert, with `relax_` at 0.1 or more, changes nothing but still counts.
void CharacterStage::TriggerAnimation() {
  if (!actor_) return;
  const int position = animationIdx_ % kShowCycleLength;
  animationIdx_ = position + 1;
  if (position > 0) {
    if (const Flourishes* flourishes = FlourishesOf(*actor_)) CastSkill(flourishes->show[position - 1]);
  } else if (relaxTo_ > kNearlyRelaxed) {
    relaxTo_ = 0;
  } else if (relax_ < kNearlyAlert) {
    relaxTo_ = 1;
  }
}

void CharacterStage::TriggerEnterGameAnimation() {
  if (const Flourishes* flourishes = actor_ ? FlourishesOf(*actor_) : nullptr) CastSkill(flourishes->enterGame);
}

void CharacterStage::CastSkill(int skillId) {
  if (const Ref<Skill> skill = actor_ ? SkillManager::CreateSkill(skillId) : nullptr) {
    skill->Cast(actor_->Chara(), nullptr);
  }
}

void CharacterStage::PlayAnimation(std::string_view animName) {
  if (actor_) actor_->Chara()->AnimationMgr().PlayAnimation(animName);
}

void CharacterStage::PlayAnimationState(std::string_view stateName) {
  if (actor_) actor_->SetAnimatorState(stateName);
}

// Only sets the speed: `FixedUpdate` does the turning and lets it run down, so a lasting drag has
// to call this again and again.
void CharacterStage::RotateActor(float deltaX, bool dragging) {
  speed_ = deltaX;
  isDragging = dragging;
}

void CharacterStage::FixedUpdate() {
  if (!isActive_ || !actor_) return;
  if (debugInput) {
    isDragging = input::PointerHeld();
    // Replaces the speed from `RotateActor` while the pointer is held: a delta of 20 along x gives
    // -2.
    if (isDragging) speed_ = -input::PointerDelta().x * kPointerAxisPerPixel;
  }
  const float step = Time::kFixedDelta;
  // Lets the figure coast to a halt after a drag: were `step * lerpSpeed` 0.1, a speed of 10 would
  // go to 9, then 8.1.
  speed_ = Lerp(speed_, 0.0f, step * lerpSpeed);
  actor_->GetTransform().RotateAround(actor_->Position(), kUp, speed_ * rotateSpeed);
  if (relax_ != relaxTo_) {
    // `relax_` is kept apart from its target so that the animator blends between stances, and
    // `SetActive` can restore the value reached.
    relax_ = Lerp(relax_, relaxTo_, step * kRelaxSpeed);
    SetRelax(*actor_, relax_);
  }
}

}  // namespace tavu
