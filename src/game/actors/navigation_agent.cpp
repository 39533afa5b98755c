/*
 * Turns target requests into a path and the path into movement. SetTarget only stores the place
 * and raises `updateTargetPos_`; Update then has UpdateSetTarget compute the way-points after a
 * short wait, and UpdateMovement pass on a point a little ahead on them. An empty `wayPoints_`
 * means standing still: StandStill switches the agent's obstacle on, and SetTarget switches it off
 * again. Stop lists its senders as holders, and Resume enables the agent once that list is empty.
 */
#include "game/actors/navigation_agent.h"

#include <algorithm>
#include <bit>

#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/navigation/navigation.h"
#include "game/actors/actor.h"
#include "game/actors/actor_manager.h"
#include "game/actors/character_movement.h"
#include "game/character/animation_manager.h"
#include "game/character/character_database.h"
#include "game/character/monster.h"
#include "game/character/player.h"
#include "game/player/pets/pet.h"
#include "shell/scene_pool.h"

namespace tavu {
namespace {

constexpr float kDefaultRadius = 0.5f;
constexpr float kDefaultHeight = 2;
constexpr float kDefaultStoppingDistance = 0.5f;
constexpr float kNearMeshReach = 2;
constexpr float kFarMeshReach = 20;
/// A path that ends further than this from its goal gets a last straight leg.
constexpr float kPathEndTolerance = 1;
constexpr float kLookForward = 1;

constexpr float kStuckRange = 5;
constexpr float kStuckSpeed = 0.1f;
constexpr float kStuckSeconds = 0.1f;
constexpr int kBossWithoutObstacle = 101096;

bool IsSamePlace(Vec3 a, Vec3 b) { return SqrLength(a - b) < 1e-10f; }

std::optional<Vec3> OntoMesh(Vec3 point) {
  const std::optional<Vec3> near = Navigation::NearestPoint(point, kNearMeshReach);
  return near ? near : Navigation::NearestPoint(point, kFarMeshReach);
}

}  // namespace

TAVU_REFLECT(AINaviationAgent, Component, SetTargetInterval, useObstacle);

Actor& AINaviationAgent::GetActor() const {
  if (Actor* actor = actor_.Get()) return *actor;
  actor_ = Object().GetOrAddComponent<Actor>();
  return *actor_;
}

const Ref<Character>& AINaviationAgent::Chara() const { return GetActor().Chara(); }

void AINaviationAgent::Init() {
  StoppingDistance = kDefaultStoppingDistance;
  if (Chara().As<Pet>()) useObstacle = false;
  if (generateObstacle) GenerateObstacle();
  agentEnabled_ = true;
}

void AINaviationAgent::Release() {
  RemoveObstacle();
  stopSources_.clear();
  wayPoints_.clear();
  actorTarget = nullptr;
  targetPos = destPos = Vec3(0);
  updateTargetPos_ = gotoAround_ = false;
  updateTargetPosInterval_ = stuckTime_ = 0;
}

// Every sphere query of a crowd asks this of every fighter.
float AINaviationAgent::Radius() const {
  const Ref<Character>& chara = Chara();
  return chara && chara->CharaAsset ? chara->CharaAsset->Radius : kDefaultRadius;
}

float AINaviationAgent::Height() const {
  const Ref<Character>& chara = Chara();
  return chara && chara->CharaAsset ? chara->CharaAsset->Height : kDefaultHeight;
}

// An agent without a path or without speed is resumed by force, which drops every holder. The old
// path stays until the new one is ready, so a walking actor keeps going meanwhile.
void AINaviationAgent::SetTarget(Vec3 pos) {
  GetActor().Movement()->Target = nullptr;
  if (!IsMoving()) Resume(nullptr, true);
  // The obstacle must go first: UpdateSetTarget computes no path while it is active.
  if (obstacle_) obstacle_->Object().SetActive(false);
  if (IsSamePlace(pos, targetPos) && !wayPoints_.empty()) return;
  targetPos = pos;
  updateTargetPos_ = true;
}

void AINaviationAgent::StopPatrol() {
  wayPoints_.clear();
  GetActor().Movement()->Stop();
}

void AINaviationAgent::Stop(const void* sender, bool disable) {
  actorTarget = nullptr;
  StopPatrol();
  if (disable) Disable();
  // Listed once however often it stops the agent, so a single Resume from the same sender lets go.
  if (sender && std::ranges::count(stopSources_, sender) == 0) stopSources_.push_back(sender);
  gotoAround_ = false;
  targetPos = GetTransform().Position();
}

void AINaviationAgent::Resume(const void* sender, bool forceResume) {
  if (forceResume) stopSources_.clear();
  std::erase(stopSources_, sender);
  if (stopSources_.empty()) agentEnabled_ = true;
}

void AINaviationAgent::Disable() {
  targetPos = GetTransform().Position();
  agentEnabled_ = false;
  StopPatrol();
  if (Chara()) Chara()->AnimationMgr().SetMoveSpeed(0);
}

bool AINaviationAgent::IsMoving() const {
  return !wayPoints_.empty() && !IsSamePlace(GetActor().Movement()->Velocity, Vec3(0));
}

Vec3 AINaviationAgent::GetDestination() const {
  return wayPoints_.empty() ? GetTransform().Position() : wayPoints_.back();
}

bool AINaviationAgent::HasReachedDestination() const {
  return wayPoints_.empty() || Distance(GetTransform().Position(), wayPoints_.back()) < StoppingDistance;
}

// Asked of every fighter on each update, mostly of ones standing where they stood before.
bool AINaviationAgent::IsOnNavMesh() const {
  const Vec3 pos = GetTransform().Position();
  const float reach = 2 * Height();
  const uint64_t version = Navigation::Version();
  // Compares bits, not values: a NaN coordinate matches itself and can still use the stored
  // answer, while 0 and -0 count as different.
  const auto same = [](float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); };
  if (onMesh_ && onMesh_->version == version && same(onMesh_->reach, reach) && same(onMesh_->pos.x, pos.x) &&
      same(onMesh_->pos.y, pos.y) && same(onMesh_->pos.z, pos.z)) {
    return onMesh_->answer;
  }
  const bool answer = Navigation::NearestPoint(pos, reach).has_value();
  onMesh_ = OnMesh{version, pos, reach, answer};
  return answer;
}

void AINaviationAgent::GenerateObstacle() {
  if (!useObstacle) return;
  if (!obstacle_) {
    const Handle<SceneObject> object = ScenePool::GetPooledObject("DummyObstacle");
    if (!object) return;
    obstacle_ = object->GetOrAddComponent<NavObstacle>();
  }
  obstacle_->Object().SetParent(&Object());
  obstacle_->GetTransform().ResetLocal();
  obstacle_->radius = Radius();
}

void AINaviationAgent::RemoveObstacle() {
  // The member is emptied before the object goes back, so a second call does nothing.
  if (const auto obstacle = std::exchange(obstacle_, {})) ScenePool::ReturnObjectToPool(&obstacle->Object());
}

void AINaviationAgent::Update() {
  if (!agentEnabled_) return;
  UpdateSetTarget();
  UpdateMovement();
}

void AINaviationAgent::UpdateSetTarget() {
  if (!updateTargetPos_ || (obstacle_ && obstacle_->Object().ActiveSelf())) return;
  updateTargetPosInterval_ += Time::Delta();
  // Newer requests don't restart the wait, so an agent given a new target on each frame still gets
  // a path, to the latest one.
  if (updateTargetPosInterval_ < SetTargetInterval) return;

  const Vec3 start = OntoMesh(GetTransform().Position()).value_or(targetPos);
  const Vec3 end = OntoMesh(targetPos).value_or(targetPos);
  Navigation::FindPath(start, end, wayPoints_);
  // With no usable path, or one that ends more than 1 from the goal, the agent goes straight to
  // `end` on the last leg.
  if (wayPoints_.size() <= 1 || Distance(wayPoints_.back(), end) > kPathEndTolerance) wayPoints_.push_back(end);

  updateTargetPosInterval_ = 0;
  updateTargetPos_ = false;
  destPos = targetPos;
}

void AINaviationAgent::UpdateMovement() {
  CharacterMovement& movement = *GetActor().Movement();
  if (!movement.IsGrounded()) return;
  if (wayPoints_.empty()) return StandStill();
  // This may ask for a new path but doesn't clear the present one, so there are still way-points
  // below.
  if (actorTarget && !gotoAround_) KeepUpWithTarget();

  bool finished = false;
  movement.MoveTo(GetMovePosOnPath(GetTransform().Position(), wayPoints_, kLookForward, finished));
  if (finished || HasReachedDestination()) {
    StopPatrol();
    gotoAround_ = false;
  }
}

void AINaviationAgent::StandStill() {
  // Switching the obstacle on while a request is pending would hold up UpdateSetTarget, and the
  // new path would not be computed.
  if (!updateTargetPos_ && obstacle_) {
    const Ref<Monster> monster = Chara().As<Monster>();
    if (!monster || monster->BossId != kBossWithoutObstacle) obstacle_->Object().SetActive(true);
  }
  gotoAround_ = false;
  GetActor().Movement()->Stop();
}

void AINaviationAgent::KeepUpWithTarget() {
  const bool stuck = Distance(GetTransform().Position(), actorTarget->Position()) < kStuckRange &&
                     Chara() != ActorManager::Instance().player() &&
                     Length(GetActor().Movement()->Velocity) < kStuckSpeed;
  if (!stuck) {
    // The path's end was moved onto the mesh, so it can differ from a target that stands still;
    // SetTarget then ignores the repeat because `targetPos` is unchanged.
    if (!IsSamePlace(wayPoints_.back(), actorTarget->Position())) SetTarget(actorTarget->Position());
    return;
  }
  // With frames of 0.04 s, the third stuck frame reaches 0.12 and asks for a detour. If a spot is
  // found, `gotoAround_` keeps UpdateMovement from calling this method until the detour ends.
  stuckTime_ += Time::Delta();
  if (stuckTime_ <= kStuckSeconds) return;
  SetTargetAround(actorTarget);
  stuckTime_ = 0;
}

// Clamps to the ends before dividing; if p0 equals p1 the first test holds, so the division never
// sees a zero length. For pos (1, 0, 2) and a line from (0, 0, 0) to (4, 0, 0), it goes 4 / 16 of
// the way, to (1, 0, 0).
Vec3 ProjectPointOnLine(Vec3 pos, Vec3 p0, Vec3 p1) {
  const Vec3 line = p1 - p0;
  if (glm::dot(pos - p0, line) <= 0) return p0;
  if (glm::dot(pos - p1, line) >= 0) return p1;
  return p0 + line * (glm::dot(pos - p0, line) / SqrLength(line));
}

// Projects onto the legs before and after the nearest way-point and takes the closer result. On a
// path through x = 0, 4 and 8, pos (3, 0, 1) is nearest to way-point 1; the leg before gives (3,
// 0, 0), the leg after clamps to (4, 0, 0), so the first wins and `nodeId` is 0. If both clamp to
// the way-point itself, `nodeId` is that way-point.
Vec3 GetClosestPosOnPath(Vec3 pos, std::span<const Vec3> path, int& nodeId) {
  nodeId = 0;
  if (path.empty()) return pos;
  const auto nearest = std::ranges::min_element(path, {}, [&](Vec3 point) { return Distance(point, pos); });
  const Vec3 before = nearest == path.begin() ? *nearest : ProjectPointOnLine(pos, nearest[-1], *nearest);
  const Vec3 after = nearest + 1 == path.end() ? *nearest : ProjectPointOnLine(pos, *nearest, nearest[1]);

  const bool takeAfter = Distance(after, pos) < Distance(before, pos);
  nodeId = static_cast<int>(nearest - path.begin()) - (takeAfter || IsSamePlace(before, after) ? 0 : 1);
  return takeAfter ? after : before;
}

Vec3 GetMovePosOnPath(Vec3 startPos, std::span<const Vec3> path, float lookForward, bool& finished) {
  int nodeId = 0;
  Vec3 point = GetClosestPosOnPath(startPos, path, nodeId);
  finished = nodeId == std::ssize(path) - 1;
  float remaining = lookForward - Distance(point, startPos);
  // When it is further from the path than `lookForward`, the agent first heads back to the nearest
  // point.
  if (remaining < 0) return point;
  // Spends the remaining length leg by leg. On the path x = 0, 4, 8 with 0.5 left at x = 3.8, the
  // first leg uses 0.2 and the point ends up at x = 4.3.
  for (int next = nodeId + 1; next < std::ssize(path); ++next) {
    const float leg = Distance(point, path[next]);
    if (remaining < leg) return MoveTowards(point, path[next], remaining);
    remaining -= leg;
    point = path[next];
  }
  return point;
}

}  // namespace tavu
