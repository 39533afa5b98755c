/*
 * Gives a character its body in the scene and keeps the two in step. The character can exist
 * without a body: its position, direction, model names and AI name are held on its own side while
 * `OwnerActor` is empty. `ChangeModel` takes a body from the scene pool and carries over the pose,
 * health bar, AI and camera of the old one, and `ReleaseActor` hands a body back. Most functions
 * that act on the body do nothing when there is none.
 */
#include "data/prototype_storage.h"
#include "engine/animation/animator.h"
#include "engine/core/reflect.h"
#include "engine/scene/layers.h"
#include "game/actors/actor.h"
#include "game/actors/camera/camera_manager.h"
#include "game/actors/navigation_agent.h"
#include "game/actors/overhead_bars.h"
#include "game/ai/ai_animator.h"
#include "game/ai/ai_base.h"
#include "game/ai/ai_manager.h"
#include "game/character/character.h"
#include "game/character/character_database.h"
#include "game/events.h"
#include "game/modes/conversation_manager.h"
#include "game/skills/skill_manager.h"
#include "shell/notify_mgr.h"
#include "shell/scene_pool.h"

namespace tavu {
namespace {

// The highest precedence comes first, so a buff model hides a dress and a dress hides the default.
// A type missing here would never be shown or cleared.
constexpr CharacterModelType kModelPrecedence[] = {CharacterModelType::Debug, CharacterModelType::Buff,
                                                   CharacterModelType::Dress, CharacterModelType::Default};
constexpr int kPreloadedModels = 3;
constexpr int kPreloadedDeathEffects = 5;

// Guards the index into `prefabNames`, so that `None` or an undefined value never reaches the
// array.
bool IsModelType(CharacterModelType type) { return type != CharacterModelType::None && IsEnumDefined(type); }

}  // namespace

Handle<CharacterMovement> Character::Movement() const { return OwnerActor ? OwnerActor->Movement() : nullptr; }

Handle<AINaviationAgent> Character::AINaviAgent() const { return OwnerActor ? OwnerActor->aiNaviAgent() : nullptr; }

Handle<UAIManager> Character::UAI() const { return OwnerActor ? OwnerActor->UAI() : nullptr; }

// Each read also stores the body's position, so the last one read or set still answers after the
// body is gone.
Vec3 Character::Position() const {
  if (OwnerActor) life_.position = OwnerActor->GetTransform().LocalPosition();
  return life_.position;
}

void Character::SetPosition(Vec3 position) {
  life_.position = position;
  if (OwnerActor) OwnerActor->GetTransform().SetLocalPosition(position);
}

Vec3 Character::Forward() const {
  if (OwnerActor) life_.forward = OwnerActor->GetTransform().Forward();
  return life_.forward;
}

void Character::SetForward(Vec3 forward) {
  life_.forward = forward;
  if (OwnerActor) OwnerActor->GetTransform().SetForward(forward);
}

// Both sources are scaled. An asset radius of 0.5 with a `ScaleSize` of 2 gives 1. With neither a
// body nor an asset the result is 0.
float Character::Radius() const {
  if (OwnerActor) return AINaviAgent()->Radius() * ScaleSize;
  return CharaAsset ? CharaAsset->Radius * ScaleSize : 0;
}

void Character::SetPrefabName(CharacterModelType type, std::string prefabName) {
  if (IsModelType(type)) life_.prefabNames[static_cast<int>(type)] = std::move(prefabName);
}

std::string Character::GetPrefabName(CharacterModelType type) const {
  return IsModelType(type) ? life_.prefabNames[static_cast<int>(type)] : "";
}

// Goes by the names alone. `CreatePrefabObject` also moves on to the next type when the pool has
// no object for a name, so the two can differ.
std::string Character::GetPrefabName() const {
  for (const CharacterModelType type : kModelPrecedence) {
    if (std::string name = GetPrefabName(type); !name.empty()) return name;
  }
  return "";
}

// The default model is kept, so the character still has one to fall back on.
void Character::ClearPrefabs() {
  for (const CharacterModelType type : kModelPrecedence) {
    if (type != CharacterModelType::Default) SetPrefabName(type, "");
  }
}

Handle<SceneObject> Character::CreatePrefabObject(CharacterModelType type) {
  // Set before the object is requested, so after a successful search through the types it names
  // the model really in use.
  CurrentPrefabName = GetPrefabName(type);
  return CurrentPrefabName.empty() ? nullptr : ScenePool::GetPooledObject(CurrentPrefabName);
}

Handle<SceneObject> Character::CreatePrefabObject() {
  for (const CharacterModelType type : kModelPrecedence) {
    if (const Handle<SceneObject> object = CreatePrefabObject(type)) return object;
  }
  return nullptr;
}

Handle<SceneObject> Character::ChangeModel() {
  // The pose and the camera target must be read while the old body is still there, since
  // `ReleaseActor` clears `OwnerActor`.
  const Vec3 position = Position();
  const bool followed = IsFollowedByCamera();
  Quat rotation{1, 0, 0, 0};
  Handle<IHealthBar> healthBar;
  if (OwnerActor) {
    rotation = OwnerActor->GetTransform().LocalRotation();
    // Detached before the body returns to the pool, so that the same bar can be attached to the
    // new one.
    healthBar = OwnerActor->DetachHealthBar(false);
    // The AI object is dropped but `AIName` stays, which lets the call further down build a new AI
    // on the new body's animator.
    ReleaseAI();
    ReleaseActor();
  }

  Handle<SceneObject> object = CreatePrefabObject();
  // A character with no usable model still needs an object to carry its `Actor`.
  if (!object) object = ScenePool::GetPooledObject("DummyObject");
  const Handle<Actor> actor = object->GetOrAddComponent<Actor>();
  OwnerActor = actor;
  actor->SetChara(RefTo(this));
  actor->Init();
  actor->GetTransform().SetLocalPosition(position);
  actor->GetTransform().SetLocalRotation(rotation);
  actor->SizeScale = ScaleSize;
  if (healthBar) actor->AttachHealthBar(healthBar);
  SetAI(AIName);
  // A scale of 0 or less leaves the transform's scale alone.
  if (ScaleSize > 0) actor->GetTransform().SetLocalScale(Vec3(ScaleSize));
  if (followed) CameraManager::Instance().Target = object;
  return object;
}

void Character::ReleaseActor() {
  if (!OwnerActor) return;
  // The object is noted first, because it is still needed for the pool after `OwnerActor` is
  // cleared.
  const Handle<SceneObject> object = &OwnerActor->Object();
  OwnerActor->Release();
  OwnerActor = nullptr;
  ScenePool::ReturnObjectToPool(object);
}

bool Character::IsFollowedByCamera() const {
  return OwnerActor && CameraManager::Instance().Target == &OwnerActor->Object();
}

void Character::PreloadAssets() {
  if (const std::string model = GetPrefabName(); !model.empty()) ScenePool::Preload(model, kPreloadedModels);
  if (!DeathEffectName.empty()) ScenePool::Preload(DeathEffectName, kPreloadedDeathEffects);
  if (parts_.skills) parts_.skills->PreloadAssets();
}

void Character::SetAI(const Ref<AIBase>& ai) {
  if (ai == parts_.ai) return;
  // The old AI moves to `releasedParts_` and is not dropped at once, so an AI that is replaced
  // from within its own code keeps its object for now.
  releasedParts_.ai = std::exchange(parts_.ai, ai);
  if (ai) InitConversation();
}

void Character::SetAI(const std::string& aiName) {
  if (aiName.empty()) return;
  // An AI of the same type is reset and kept, so no new object is made and no change event is
  // raised.
  if (parts_.ai && parts_.ai->ReflectedType().Name() == aiName) {
    parts_.ai->Reset();
    return;
  }
  // Without a body only the name is kept, for `ChangeModel` to apply.
  if (OwnerActor) {
    const Handle<Animator> animator = OwnerActor->aiAnimator()->aiAnimator();
    if (const Ref<StateGraph> graph = AIManager::GetAIController(aiName)) animator->SetGraph(graph);
    if (const Ref<AIBase> ai = CreateByName<AIBase>(aiName)) {
      // The event comes after the animator and the parent are set, so its listeners find the AI
      // fully connected.
      SetAI(ai);
      ai->animator = animator;
      ai->SetParentChara(this);
      OnAIChange.Raise({aiName});
    }
  }
  AIName = aiName;
}

void Character::ReleaseAI() {
  if (parts_.ai) parts_.ai->Release();
  // The typed empty reference picks the overload that takes an AI. An empty name would return
  // without doing anything.
  SetAI(Ref<AIBase>());
}

void Character::InitConversation() {
  if (parts_.conversations) parts_.conversations->Clear();
}

// A row with caster 0 counts for everyone, and a negative one for every NPC. An NPC with id 7 gets
// the rows with 0, -1 and 7, while another speaker with id 7 gets only those with 0 and 7.
void Character::AddBalloons(Speaker speaker, int casterId) {
  const auto& balloons = PrototypeStorage::Instance().dict_balloon_config;
  for (const auto& row : balloons.FindAll(&balloon_config::caster_type, static_cast<int>(speaker))) {
    const bool isForAll = row->caster_id == 0 || (speaker == Speaker::Npc && row->caster_id < 0);
    if (isForAll || row->caster_id == casterId) ConversationMgr().AddConversationByPrototype(*row);
  }
}

// Without an alignment the layer stays as it is. Each alignment other than `Player` gets the
// monster layer.
void Character::SetLayerByAlignment() {
  if (!OwnerActor || ActorAlignment() == Alignment::None) return;
  OwnerActor->Object().SetLayer(Layers::Find(ActorAlignment() == Alignment::Player ? "Player" : "Monster"));
}

void Character::UpdateHealthBar() { ShowHealthBar(1, false); }

void Character::ShowHealthBar(int barCount, bool useShake) {
  const Handle<IHealthBar> bar = OwnerActor ? OwnerActor->HealthBar() : nullptr;
  if (!bar) return;
  // Not every bar has to be a scene component. One that is may have been switched off, so it is
  // switched on before it is updated.
  if (const Handle<Component> component = bar.As<Component>()) component->Object().SetActive(true);
  bar->SetBarCount(barCount);
  bar->SetUseShake(useShake);
  bar->UpdateBaseColor();
  bar->UpdateHealthBar();
}

void Character::HideHealthBar() {
  if (!OwnerActor) return;
  OwnerActor->DetachHealthBar(true);
  NotifyMgr::Broadcast(Events::GameActorHpShoworhide, OwnerActor, false);
}

void Character::TriggerSingBeginEvent(const Ref<Skill>& skill) {
  if (OwnerActor) OwnerActor->SingBegin(skill);
}

void Character::TriggerSingEndEvent() {
  if (OwnerActor) OwnerActor->SingEnd();
}

}  // namespace tavu
