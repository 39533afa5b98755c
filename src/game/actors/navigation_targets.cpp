// How an agent picks the point to walk to when it is given an actor or asked to wander.
#include "engine/core/random.h"
#include "engine/navigation/navigation.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/actors/navigation_agent.h"
#include "game/character/character.h"

namespace tavu {
namespace {

constexpr int kPlacesBeside = 6;
constexpr float kPlaceStepDegrees = 60;
constexpr float kPlaceCheckRadius = 0.2f;

constexpr int kRingTries = 99;
constexpr int kSpotsPerRing = 9;
constexpr float kRingStepDegrees = 45;
constexpr float kRingRadiusRate = 1.5f;
/// A nearer spot would not get a stuck character loose.
constexpr float kShortestDetour = 1;
constexpr float kMeshReach = 2;

constexpr float kStrayDistance = 15;
constexpr float kHomeRadius = 8;
constexpr float kWanderRadius = 5;
constexpr int kRandomPointTries = 100;

Vec3 Turned(Vec3 direction, float degrees) { return AngleAxis(degrees, kUp) * direction; }

}  // namespace

// Tries the front or back first, then places turned from the back in steps of 60 degrees, all one
// gap away. Each pass checks the place set by the pass before, so after six failures the last one,
// at 300 degrees, is returned unchecked. The caller must have made sure that the target has a
// character.
Vec3 AINaviationAgent::FreePlaceBeside(Actor& tgt, float side) const {
  const float gap = Radius() + tgt.Chara()->Radius();
  const Vec3 facing = tgt.GetTransform().Forward();
  Vec3 place = tgt.Position() + facing * (side * gap);
  for (int i = 0; i < kPlacesBeside; ++i) {
    if (ActorManager::Instance().CheckPositionIsEmpty(*Chara(), place, kPlaceCheckRadius)) break;
    place = tgt.Position() + Turned(-facing, i * kPlaceStepDegrees) * gap;
  }
  return place;
}

void AINaviationAgent::SetTarget(Handle<Actor> tgt) {
  actorTarget = tgt;
  if (tgt && tgt->Chara()) SetTarget(FreePlaceBeside(*tgt, 1));
  // Ends any detour, so that UpdateMovement keeps up with the new target again.
  gotoAround_ = false;
}

void AINaviationAgent::SetTargetBack(Handle<Actor> tgt) {
  if (!tgt || !tgt->Chara()) return Stop(this, true);
  SetTarget(FreePlaceBeside(*tgt, -1));
  gotoAround_ = false;
}

bool AINaviationAgent::SetTargetAround(Handle<Actor> tgt) {
  if (!tgt) return false;
  const Vec3 position = GetTransform().Position();
  // A pet keeps out of the way on the far side.
  const float side = Chara()->CharaType() == CharacterType::Pet ? 1 : -1;
  // Points from the agent to the target; times -1 it gives a spot on the agent's own side.
  const Vec3 direction = Normalized(Flattened(tgt->Position() - position)) * side;
  const float ringRadius = kRingRadiusRate * (tgt->aiNaviAgent()->Radius() + Radius());

  Vec3 spot = tgt->Position() + direction * ringRadius;
  for (int i = 0; i < kRingTries; ++i) {
    if (ActorManager::Instance().IsSphereEmpty(*Chara(), spot, Radius()) &&
        Distance(spot, position) >= kShortestDetour && Navigation::NearestPoint(spot, kMeshReach)) {
      gotoAround_ = true;
      destPos = spot;
      SetTarget(spot);
      return true;
    }
    // Nine tries share a ring before it widens: with both radii at 0.5 the first ring lies at 1.5
    // and, from i = 9, the second at 3.
    const int ring = i / kSpotsPerRing + 1;
    spot = tgt->Position() + Turned(direction, kRingStepDegrees * i) * (ringRadius * ring);
  }
  return false;
}

void AINaviationAgent::UpdatePatrol() {
  // `wayPoints_` stays empty until the path is computed, so calls in the meantime pick again and
  // the last pick counts.
  if (!wayPoints_.empty()) return;
  const Actor& actor = GetActor();
  SetTarget(actor.GetDistanceFromSource() > kStrayDistance ? GetRandomPointAround(actor.HomePosition(), kHomeRadius)
                                                           : GetRandomPointAround(actor.Position(), kWanderRadius));
}

Vec3 AINaviationAgent::GetRandomPointAround(Vec3 src, float radius) {
  Vec3 point = src;
  for (int i = 0; i < kRandomPointTries; ++i) {
    const Vec2 offset = Random::InsideUnitCircle() * radius;
    point = src + Vec3(offset.x, 0, offset.y);
    if (const auto ground = Navigation::NearestPoint(point, kMeshReach)) return *ground;
  }
  // Reached after 100 misses: the last point tried, not moved onto the mesh.
  return point;
}

}  // namespace tavu
