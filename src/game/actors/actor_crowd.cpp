// The actor manager's work in each frame: clearing away, pushing apart and finding the middle of the fight.
#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>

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

constexpr std::size_t kMarkBits = 64;

bool IsFighting(const Character& chara) {
  using enum CharacterType;
  const CharacterType kind = chara.CharaType();
  const bool fights = kind == Player || kind == Monster || kind == FightPet || kind == Pet || kind == Friend;
  return fights && chara.OwnerActor && chara.OwnerActor->Object().ActiveSelf() && !chara.IsDead();
}

}  // namespace

void ActorManager::Update() {
  // A body's radius may change with no new body: the grid's margin is read again each frame.
  placed_ = false;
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
  float widest = 0;
  bool placed = true;
  for (const Ref<Character>& chara : list) {
    const CrowdBody& body = crowd_.emplace_back(BodyOf(*chara));
    if (body.pushes) widest = std::max(widest, body.radius);
    placed = placed && std::isfinite(body.position.x) && std::isfinite(body.radius);
  }
  // Along x, each body is weighed only against those within reach of it there: the others add nothing. The sums
  // still go in list order, so that pushes come out as they would over every pair.
  placed = placed && pushRadiusRate >= 0 && std::isfinite(pushRadiusRate);
  crowdOrder_.resize(crowd_.size());
  crowdMarks_.assign((crowd_.size() + kMarkBits - 1) / kMarkBits, 0);
  std::iota(crowdOrder_.begin(), crowdOrder_.end(), 0u);
  // Where each stands along x and z, in the order along x, beside `crowdOrder_`: read in a row, not all over `crowd_`.
  static std::vector<Vec2> sorted;
  sorted.clear();
  if (placed) {
    std::ranges::sort(crowdOrder_, {}, [&](std::uint32_t each) { return crowd_[each].position.x; });
    for (const std::uint32_t each : crowdOrder_) sorted.emplace_back(crowd_[each].position.x, crowd_[each].position.z);
  }

  const bool playerPushes = includePlayer && player_;
  const CrowdBody player = playerPushes ? BodyOf(*player_) : CrowdBody{};
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Ref<Character>& chara = list[i];
    if (!chara->OwnerActor) continue;
    Vec3 push(0);
    if (placed) {
      const float reach = std::max(
          (crowd_[i].radius + widest) * pushRadiusRate * (1 + CrowdGrid::kSlackRate) + CrowdGrid::kSlack, 0.0f);
      const float x = crowd_[i].position.x;
      const float z = crowd_[i].position.z;
      const auto xOf = [](Vec2 place) { return place.x; };
      const auto from = std::ranges::lower_bound(sorted, x - reach, {}, xOf) - sorted.begin();
      const auto to = std::ranges::upper_bound(sorted, x + reach, {}, xOf) - sorted.begin();
      // Marked by place, so that they are read back in list order with no sort. One as far off along z adds nothing
      // either. With no branch on that, which a crowd passes or fails at random; the words read back span all in
      // reach along x.
      std::size_t low = crowdMarks_.size(), high = 0;
      for (auto at = from; at != to; ++at) {
        const std::uint32_t j = crowdOrder_[at];
        const bool near = !(std::abs(z - sorted[at].y) > reach);
        crowdMarks_[j / kMarkBits] |= std::uint64_t{near} << (j % kMarkBits);
        low = std::min<std::size_t>(low, j / kMarkBits);
        high = std::max<std::size_t>(high, j / kMarkBits);
      }
      for (std::size_t word = low; word <= high && word < crowdMarks_.size(); ++word) {
        for (std::uint64_t marks = std::exchange(crowdMarks_[word], 0); marks != 0; marks &= marks - 1) {
          const auto j =
              static_cast<std::uint32_t>(word * kMarkBits) + static_cast<std::uint32_t>(std::countr_zero(marks));
          if (list[j] != chara) push += PushBetween(crowd_[i], crowd_[j]);
        }
      }
    } else {
      for (std::size_t j = 0; j < list.size(); ++j) {
        if (list[j] != chara) push += PushBetween(crowd_[i], crowd_[j]);
      }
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
