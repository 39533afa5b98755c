// The actor manager's work in each frame: clearing away, pushing apart and finding the middle of the fight.
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/actors/camera/camera_manager.h"
#include "game/actors/character_movement.h"
#include "game/character/player.h"

namespace tavu {
namespace {

// How strongly each fighter pulls the battle centre.
constexpr float kPlayerWeight = 2;
constexpr float kAllyWeight = 1.5f;
constexpr float kEnemyWeight = 1;

bool IsFighting(const Character& chara) {
  using enum CharacterType;
  const CharacterType kind = chara.CharaType();
  const bool fights = kind == Player || kind == Monster || kind == FightPet || kind == Pet || kind == Friend;
  return fights && chara.OwnerActor && chara.OwnerActor->Object().ActiveSelf() && !chara.IsDead();
}

}  // namespace

void ActorManager::Update() {
  RecycleDeleted();
  UpdateActorCollisions(Pets(), false);
  UpdateActorCollisions(Monsters(), true);
  if (battleCenter_ && CameraManager::Instance().Target == battleCenter_) UpdateBattleCenter();
}

ActorManager::CrowdBody ActorManager::BodyOf(const Character& chara) {
  return {chara.Position(), chara.Radius(), chara.OwnerActor && chara.IsActive && !chara.IsDead()};
}

Vec3 ActorManager::PushBetween(const CrowdBody& chara, const CrowdBody& other) const {
  if (!other.pushes) return Vec3(0);
  const float reach = (chara.radius + other.radius) * pushRadiusRate;
  const Vec3 away = chara.position - other.position;
  const float distance = Length(away);
  return distance <= reach ? Normalized(Flattened(away)) * pushForce * (reach - distance) : Vec3(0);
}

Vec3 ActorManager::GetCollisionForce(const Character& chara, const Character& other) const {
  if (!other.OwnerActor || !other.IsActive || other.IsDead()) return Vec3(0);
  return PushBetween(BodyOf(chara), BodyOf(other));
}

void ActorManager::UpdateActorCollisions(const CharacterList& list, bool includePlayer) {
  crowd_.clear();
  for (const Ref<Character>& chara : list) crowd_.push_back(BodyOf(*chara));
  const bool playerPushes = includePlayer && player_;
  const CrowdBody player = playerPushes ? BodyOf(*player_) : CrowdBody{};
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Ref<Character>& chara = list[i];
    if (!chara->OwnerActor) continue;
    Vec3 push(0);
    for (std::size_t j = 0; j < list.size(); ++j) {
      if (list[j] != chara) push += PushBetween(crowd_[i], crowd_[j]);
    }
    if (playerPushes && chara != player_) push += PushBetween(crowd_[i], player);
    chara->Movement()->PushForce = push;
  }
}

Handle<SceneObject> ActorManager::GetBattleCameraTarget() {
  if (!battleCenter_) battleCenter_ = SceneObject::Create("BattleTarget", &Object());
  return battleCenter_;
}

void ActorManager::UpdateBattleCenter() {
  Vec3 sum(0);
  float weights = 0;
  for (const auto& [kind, list] : charas_) {
    for (const Ref<Character>& chara : list) {
      if (!IsFighting(*chara)) continue;
      const float sideWeight = chara->ActorAlignment() == Alignment::Player ? kAllyWeight : kEnemyWeight;
      const float weight = chara == player_ ? kPlayerWeight : sideWeight;
      sum += chara->Position() * weight;
      weights += weight;
    }
  }
  if (weights > 0) {
    battleCenter_->GetTransform().SetPosition(sum / weights);
  } else if (player_) {
    battleCenter_->GetTransform().SetPosition(player_->Position());
  }
}

}  // namespace tavu
