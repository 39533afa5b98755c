#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/scene/component.h"

namespace tavu {

class Actor;
class Character;
class NavObstacle;

/// Walks an actor over the navigation mesh: it turns a target into way-points and feeds the actor's movement a point a
/// little ahead on them each frame.
class AINaviationAgent final : public Component {
  TAVU_REFLECTED(AINaviationAgent);

  /// Whether every agent that may have an obstacle gets one, and not only those of props.
  static inline bool generateObstacle = false;

  void Init();
  /// Forgets its path, its obstacle and who stopped it.
  void Release();

  // Choosing where to go (navigation_targets.cpp)

  /// The path is computed `SetTargetInterval` later. An agent that isn't moving is resumed by force.
  void SetTarget(Vec3 pos);
  /// Chases the actor, heading first for a free place in front of it.
  void SetTarget(Handle<Actor> tgt);
  /// Walks to a free place behind the actor; stops and disables the agent if there is no actor.
  void SetTargetBack(Handle<Actor> tgt);
  /// Walks, through other bodies, to a free spot on a ring round the actor. False if there is none.
  bool SetTargetAround(Handle<Actor> tgt);
  /// Picks a new place to wander to once the last is reached, nearer home if it has strayed.
  void UpdatePatrol();
  void StopPatrol();
  /// On the mesh, unless there is none near.
  static Vec3 GetRandomPointAround(Vec3 src, float radius);

  // Stopping and starting

  /// Drops the path. A `sender` holds the agent until it resumes it; it is only compared, and may be null.
  void Stop(const void* sender, bool disable);
  /// Enables the agent unless another sender still holds it.
  void Resume(const void* sender, bool forceResume);
  void Enable() { agentEnabled_ = true; }
  void Disable();
  void ResetAndStart() { Resume(nullptr, true); }
  bool AgentEnabled() const { return agentEnabled_; }

  bool IsMoving() const;
  /// Its own position when it has no path.
  Vec3 GetDestination() const;
  bool HasReachedDestination() const;
  bool IsOnNavMesh() const;
  const std::vector<Vec3>& WayPoints() const { return wayPoints_; }
  /// It is on its way to a spot from `SetTargetAround`.
  bool gotoAround() const { return gotoAround_; }

  /// The template's, unscaled.
  float Radius() const;
  float Height() const;

  /// Makes others walk round it while it stands still.
  void GenerateObstacle();
  void RemoveObstacle();
  Handle<NavObstacle> Obstacle() const { return obstacle_; }

  float SetTargetInterval = 0.05f;
  float StoppingDistance = 0.5f;
  /// Mirrors the movement's speed.
  float MoveSpeed = 5;
  bool useObstacle = true;
  /// The actor being chased.
  Handle<Actor> actorTarget;
  /// Where it was last sent, or where it stopped. Others count this place as taken.
  Vec3 targetPos{0, 0, 0};
  /// The target of the present path.
  Vec3 destPos{0, 0, 0};

 private:
  void Update() override;

  Actor& GetActor() const;
  const Ref<Character>& Chara() const;
  void UpdateSetTarget();
  void UpdateMovement();
  void KeepUpWithTarget();
  void StandStill();
  /// `side` is 1 for the front and -1 for the back.
  Vec3 FreePlaceBeside(Actor& tgt, float side) const;

  /// The last answer of `IsOnNavMesh`, for the mesh version, place and reach it was found for.
  struct OnMesh {
    uint64_t version;
    Vec3 pos;
    float reach;
    bool answer;
  };

  mutable Handle<Actor> actor_;
  mutable std::optional<OnMesh> onMesh_;
  Handle<NavObstacle> obstacle_;
  std::vector<Vec3> wayPoints_;
  std::vector<const void*> stopSources_;
  bool agentEnabled_ = false;
  bool gotoAround_ = false;
  bool updateTargetPos_ = false;
  float updateTargetPosInterval_ = 0;
  float stuckTime_ = 0;
};

/// The point of the segment nearest to `pos`.
Vec3 ProjectPointOnLine(Vec3 pos, Vec3 p0, Vec3 p1);
/// The point nearest to `pos` on the two segments at the nearest way-point. `nodeId` is the way-point that it lies
/// after, which is -1 before the first.
Vec3 GetClosestPosOnPath(Vec3 pos, std::span<const Vec3> path, int& nodeId);
/// The point `lookForward` further on, counting the way back to the path. `finished` says that the end is reached.
Vec3 GetMovePosOnPath(Vec3 startPos, std::span<const Vec3> path, float lookForward, bool& finished);

}  // namespace tavu
