/*
 * Gives a player its visible body and what hangs on it: the suit aura, the speech balloons, and
 * the teleport and hit effects. ChangeModel is the centre: it has RebuildModel swap the body when
 * another prefab is wanted, then refreshes equipment, weapon trail and aura. OwnerActor can be
 * empty, so code that may run without a body checks it first. TeleportIn and TeleportOut share one
 * job handle, through which either cancels a hiding that is still pending.
 */
#include "data/data_storage.h"
#include "data/game_variant.h"
#include "engine/scene/prefab.h"
#include "game/actors/actor.h"
#include "game/actors/camera/camera_manager.h"
#include "game/actors/character_movement.h"
#include "game/actors/effects/effect_manager.h"
#include "game/actors/navigation_agent.h"
#include "game/ai/ai_base.h"
#include "game/character/animation_hooks.h"
#include "game/character/player.h"
#include "game/modes/game_root.h"
#include "game/player/equipment/equipment_attacher.h"
#include "game/player/equipment/equipment_slots.h"
#include "game/skills/skill.h"
#include "game/skills/skill_manager.h"
#include "shell/job.h"
#include "shell/scene_pool.h"

namespace tavu {
namespace {

constexpr int kTeleportInSkill = 17;
constexpr int kTeleportOutSkill = 18;
constexpr int kMazeGateSkill = 50518020;
constexpr int kLeaveMazeSkill = 50518019;
constexpr float kTeleportOutSeconds = 0.7f;
constexpr int kSuitLevelsPerAura = 10;

// What a new body takes over from the old one.
struct Placement {
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1, 1, 1};
  std::string tag = "Untagged";
  bool acceptsControl = false;
};

Placement PlacementOf(const Handle<Actor>& actor) {
  // With no old body, the new one starts at the origin at scale 1, tagged Untagged and not
  // accepting control.
  if (!actor) return {};
  const Transform& body = actor->GetTransform();
  return {body.Position(), body.Rotation(), body.LocalScale(), actor->Object().Tag(),
          actor->Movement()->enableControll};
}

Handle<SceneObject> LoadModel(const std::string& name) {
  // A missing _mj template is no error: the plain name is then loaded from the pool, just as when
  // IsMajia is false.
  const Handle<SceneObject> alternate = GameManager::IsMajia() ? LoadTemplate(name + "_mj") : nullptr;
  return alternate ? alternate : ScenePool::LoadObject(name);
}

bool IsInMaze() { return GameRoot::CurrentModeType() == GameModeType::MazeAdventure; }

}  // namespace

Handle<SceneObject> Player::ChangeModel() {
  if (Recycling()) return nullptr;
  const std::string modelName = GetPrefabName();
  // The name alone is not enough: RebuildModel stores it before it loads, so after a failed load
  // it matches although no body was made. The check of OwnerActor is what lets a later call try
  // again.
  const bool isShown = OwnerActor && modelName == CurrentPrefabName;
  const Handle<SceneObject> model = modelName.empty() || isShown ? nullptr : RebuildModel(modelName);
  if (OwnerActor) equipmentAttacher().UpdateEquipments();
  InitWeaponTrail();
  // Runs even when the body stays, so a new suit level gets its aura without a new model.
  InitEquipmentSet();
  return model;
}

Handle<SceneObject> Player::RebuildModel(const std::string& modelName) {
  // Placement and camera state are read while the old body is still there, before the release
  // calls below.
  const Placement placement = PlacementOf(OwnerActor);
  const bool followed = IsFollowedByCamera();
  // The aura sits on the old body's spine, so it goes before the body does. With aura_ empty,
  // InitEquipmentSet spawns one afresh on the new body.
  RemoveAura();
  ReleaseEquipmentAttacher();
  ReleaseAI();
  ReleaseActor();
  CurrentPrefabName = modelName;

  const Handle<SceneObject> original = LoadModel(modelName);
  if (!original) return nullptr;
  const Handle<SceneObject> model = Instantiate(original, placement.position, placement.rotation);
  if (followed) CameraManager::Instance().Target = model;
  model->SetTag(placement.tag);
  model->GetTransform().SetLocalScale(placement.scale);

  OwnerActor = model->GetOrAddComponent<Actor>();
  OwnerActor->SetChara(RefTo(this));
  Movement()->Init();
  // In mid-battle nobody else would give the new body its shadow and its listeners.
  if (IsActive) OwnerActor->Init();
  // Set after Init, so that the old body's setting is the one that stands.
  Movement()->enableControll = placement.acceptsControl;
  SetAI(AIName);
  if (AI()) AI()->Run();
  if (const Handle<Animator> animator = OwnerActor->ActorAnimator()) {
    animator->Object().GetOrAddComponent<AnimationEventHandler>();
  }
  return model;
}

int Player::SuitLevel() const {
  const DataStorage& store = DataStorage::Instance();
  const Ref<suit_info> suit =
      (HasLocalPlayerUID() ? store.my_suit_info_arr : store.dict_suit_info_arr.Get(UID)).First();
  // A suit at level 9 gives 1, one at 10 gives 2 and one at 25 gives 3; 0 is kept for having no
  // suit.
  return suit ? suit->level / kSuitLevelsPerAura + 1 : 0;
}

void Player::InitEquipmentSet() {
  if (!OwnerActor) return;
  const std::string effectName = EquipmentSlots::GetSuitEffectName(SuitLevel());
  // An aura of the right name is left running. Another one is removed below, even if nothing can
  // be spawned in its place.
  if (aura_ && aura_->Name == effectName) return;
  RemoveAura();
  const Handle<SceneObject> spine = OwnerActor->Object().FindInTree("Bip001 Spine");
  if (effectName.empty() || !spine) return;
  const Transform& place = spine->GetTransform();
  aura_ = EffectManager::Instance().SpawnEffect(effectName, place.Position(), place.Rotation(), spine);
}

void Player::RemoveAura() {
  if (aura_ && EffectManager::Existing()) EffectManager::Existing()->RemoveEffect(aura_);
  // Cleared even without an effect manager, so that InitEquipmentSet does not take an old handle
  // for a running aura.
  aura_ = nullptr;
}

void Player::InitConversation() {
  Character::InitConversation();
  AddBalloons(Speaker::Player, static_cast<int>(ClassType));
}

void Player::CastOnSelf(int skillId) {
  if (const Ref<Skill> skill = SkillManager::CreateSkill(skillId)) skill->Cast(RefTo(this), RefTo(this));
}

void Player::TeleportIn() {
  Character::TeleportIn();
  // A teleport out that is still under way would hide the model again.
  Job::Kill(teleportJob_);
  if (OwnerActor) OwnerActor->ActiveModel(true);
  CastOnSelf(IsInMaze() ? kMazeGateSkill : kTeleportInSkill);
}

void Player::TeleportOut() {
  Character::TeleportOut();
  const bool entersMaze = GameRoot::NextModeType() == GameModeType::MazeAdventure;
  CastOnSelf(IsInMaze() ? kLeaveMazeSkill : entersMaze ? kMazeGateSkill : kTeleportOutSkill);
  // Of two calls in quick succession, only the later one's delay counts.
  Job::Kill(teleportJob_);
  teleportJob_ = Job::Make(TeleportOutJob());
}

Routine Player::TeleportOutJob() {
  co_await WaitSeconds(kTeleportOutSeconds);
  // The body is looked up after the wait, since it may have been released or replaced in those 0.7
  // seconds; a replacement is then the one hidden.
  if (OwnerActor) OwnerActor->ActiveModel(false);
}

void Player::Active() {
  Character::Active();
  InitConversation();
}

void Player::Deactive() {
  Character::Deactive();
  if (OwnerActor) AINaviAgent()->Stop(nullptr, true);
  if (AI()) AI()->Stop();
}

void Player::ApplyDamage(const Ref<Damage>& damage) {
  Character::ApplyDamage(damage);
  if (OwnerActor) OwnerActor->PlayHitEffect(damage);
}

}  // namespace tavu
