// How the actor manager gives bodies to monsters, props and players.
#include "engine/core/log.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/collider.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/actors/bodies.h"
#include "game/actors/character_movement.h"
#include "game/actors/navigation_agent.h"
#include "game/character/animation_hooks.h"
#include "game/character/character_database.h"
#include "game/character/character_manager.h"
#include "game/character/entity_level.h"
#include "game/character/monster.h"
#include "game/character/player.h"
#include "game/character/stats/character_stats.h"
#include "game/player/player_manager.h"
#include "game/skills/combo.h"
#include "game/skills/skill_manager.h"
#include "shell/scene_pool.h"

namespace tavu {
namespace {

constexpr char kPlayerTag[] = "Player";

Ref<CharacterAsset> FindTemplate(int id) { return CharacterDatabase::Instance().GetById(id); }

// `ChangeModel` has to run first, since `OwnerActor` is read after it; without a body the result
// is empty. `Actor::Init` is not called, so a display model gets no level listener or hit effect
// from it.
Handle<Actor> ShowAsUIModel(Player& player) {
  player.ChangeModel();
  const Handle<Actor> actor = player.OwnerActor;
  if (!actor) return {};
  player.SetPosition(Vec3(0));
  actor->Object().SetLayer(Layers::Find("UIModel"));
  actor->aiNaviAgent()->Disable();
  actor->Movement()->SetEnabled(false);
  // It shares the world with the battle, and must not stand in anyone's way.
  actor->Movement()->CharaCtrl()->SetEnabled(false);
  return actor;
}

}  // namespace

// A scale of zero or less counts as 1, so a missing size cannot flatten the model. `SizeScale` is
// set before `SetChara`, so that handlers of its event do not read the size of the body's previous
// character.
Actor& LinkBody(SceneObject& model, const Ref<Character>& chara, float scale) {
  Actor& actor = *model.GetOrAddComponent<Actor>();
  actor.SizeScale = scale > 0 ? scale : 1;
  actor.SetChara(chara);
  model.GetTransform().SetLocalScale(Vec3(actor.SizeScale));
  // The event handler goes on the animator's own child object, not on the body's root.
  if (const auto animator = actor.ActorAnimator()) animator->Object().GetOrAddComponent<AnimationEventHandler>();
  return actor;
}

Handle<Actor> ActorManager::EmbodyMonster(const Ref<Monster>& monster, int loggedId, Alignment alignment) {
  // Must come before `LinkBody`: `SetChara` picks the object's layer from the alignment.
  monster->SetActorAlignment(alignment);
  Handle<SceneObject> model = monster->CreatePrefabObject();
  if (!model) {
    LogInfo("Model not found! Id={}", loggedId);
    model = ScenePool::GetPooledObject("DummyObject");
  }
  Actor& actor = LinkBody(*model, monster, monster->ScaleSize);
  monster->SetAI(kDefaultAIName);
  return &actor;
}

// The common last steps for a monster that already has its body. The event comes last, so that
// listeners meet an initialised body.
void ActorManager::ReadyMonster(const Ref<Monster>& monster) {
  monster->OwnerActor->Init();
  monster->SkillMgr().SetActiveEquipBag(false);
  TriggerCreateMonsterEvent(monster);
}

Handle<Actor> ActorManager::CreateMonster(int monsterId, bool isBoss, Alignment alignment) {
  const Ref<Monster> monster =
      isBoss ? CharacterManager::CreateBoss(monsterId) : CharacterManager::CreateMonster(monsterId);
  if (!monster) return {};
  const Handle<Actor> actor = EmbodyMonster(monster, monsterId, alignment);
  monster->Active();
  ReadyMonster(monster);
  return actor;
}

Handle<Actor> ActorManager::CreateMonster(const Ref<Monster>& monster, Alignment alignment) {
  if (!monster) return {};
  const Handle<Actor> actor = EmbodyMonster(monster, monster->MonsterId, alignment);
  // A `ScaleSize` of 1.5 and an asset radius of 0.4 give 0.6. It is set before `ReadyMonster`,
  // whose `Init` also initialises the movement. Unlike the overload by id, this one does not call
  // `Active`.
  actor->Movement()->collisionRadius = monster->ScaleSize * monster->CharaAsset->Radius;
  ReadyMonster(monster);
  return actor;
}

Handle<Actor> ActorManager::CreateMonsterByTemplateId(int tempId) {
  const Ref<CharacterAsset> asset = FindTemplate(tempId);
  if (!asset) return {};
  const Ref<Monster> monster = Character::Create<Monster>(asset);
  const Handle<Actor> actor = EmbodyMonster(monster, tempId, Alignment::Monster);
  actor->Movement()->Init();
  // Listed before the event is sent, so that listeners already find it among the monsters.
  AddMonster(monster);
  TriggerCreateMonsterEvent(monster);
  return actor;
}

Handle<Actor> ActorManager::InitCharacter(Character& chara) {
  chara.ChangeModel();
  // `ChangeModel` may leave the character without a body. Nothing after this line runs then, and
  // the caller gets an empty handle.
  if (!chara.OwnerActor) return {};
  chara.combo().Init(chara);
  chara.OwnerActor->Init();
  chara.SetAI(kDefaultAIName);
  chara.Reset();
  return chara.OwnerActor;
}

Handle<Actor> ActorManager::CreateProps(Character& props) {
  const Handle<Actor> actor = InitCharacter(props);
  if (!actor) return {};
  AINaviationAgent& agent = *actor->aiNaviAgent();
  agent.useObstacle = true;
  agent.GenerateObstacle();
  actor->Movement()->collisionRadius = agent.Radius();
  // `InitCharacter` has already initialised the movement, but before the agent's radius was put
  // in, so it is done once more.
  actor->Movement()->Init();
  return actor;
}

Handle<Actor> ActorManager::CreatePlayer(int id) {
  // An id of 0 stands for the local player's own character. With no local player, 0 is looked up
  // as it is.
  if (const Ref<Player> own = PlayerManager::LocalPlayer(); own && id == 0) id = own->Id();
  const Ref<CharacterAsset> asset = FindTemplate(id);
  if (!asset) return {};
  const Ref<Player> player = ObjectPool<Player>::Instance().GetObjectFromPool(asset);
  player->ChangeModel();
  const Handle<Actor> actor = player->OwnerActor;
  if (!actor) {
    // The player came from an object pool, so it is given back when no body could be made.
    player->Recycle();
    return {};
  }
  actor->Object().SetTag(kPlayerTag);
  // The level is put back to 1 before `Actor::Init` adds its level listener, so this cannot set
  // off the level-up effect.
  player->Stats().SetCharacterLevel(1);
  player->Level().SetLevel(1);
  player->Level().SetExpCurrent(0);
  actor->Object().SetActive(true);
  actor->Init();
  // The object stays active while its model is hidden, until someone calls `ActiveModel(true)`.
  actor->ActiveModel(false);
  return actor;
}

// Callers must check the result: it is empty when the player has no body, when the tagged object
// has no `Actor`, and when a bare object had to be created.
Handle<Actor> ActorManager::GetOrCreatePlayerActor() {
  if (player_) return player_->OwnerActor;
  if (const Handle<SceneObject> tagged = World::FindWithTag(kPlayerTag)) return tagged->GetComponent<Actor>();
  SceneObject::Create("Player")->SetLayer(Layers::Find("Player"));
  return {};
}

Handle<Actor> ActorManager::CreateUIActor(int id) {
  const Ref<CharacterAsset> asset = FindTemplate(id);
  if (asset) return ShowAsUIModel(*Character::Create<Player>(asset));
  LogError("Character Not found! Id:{}", id);
  return {};
}

// Shows a copy, so the character itself keeps its own body and place. Stat calculation is switched
// off before `CopyFrom` runs.
Handle<Actor> ActorManager::CreateUIActor(const Ref<Character>& chara) {
  if (!chara) return {};
  const Ref<Player> copy = Character::Create<Player>(chara->CharaAsset);
  copy->IsCalculateStats = false;
  copy->CopyFrom(*chara);
  return ShowAsUIModel(*copy);
}

}  // namespace tavu
