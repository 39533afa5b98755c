#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace tavu {

class SceneObject;

/// Supplies a transform's local position from something else, as an anchored 2D rectangle does. It calls
/// `Transform::Invalidate` whenever its answer changes.
class PositionDriver {
 public:
  virtual Vec3 DrivenLocalPosition() const = 0;
  virtual void SetDrivenLocalPosition(Vec3 position) = 0;

 protected:
  ~PositionDriver() = default;
};

/// Hears of each change of a transform's own position, as an index of where things stand does. A driven position is
/// not heard.
class PositionWatcher {
 public:
  virtual void PositionChanged(std::uint32_t key, Vec3 position) = 0;

 protected:
  ~PositionWatcher() = default;
};

/// Where a scene object is. Metres; +x right, +y up, +z forward; angles in degrees. The hierarchy is `SceneObject`'s.
class Transform {
 public:
  explicit Transform(SceneObject& object) : object_(object) {}
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& Object() const { return object_; }

  Vec3 LocalPosition() const { return driver_ ? driver_->DrivenLocalPosition() : local_position_; }
  void SetLocalPosition(Vec3 position);
  Quat LocalRotation() const { return local_rotation_; }
  void SetLocalRotation(Quat rotation);
  Vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(Vec3 degrees);
  Vec3 LocalScale() const { return local_scale_; }
  void SetLocalScale(Vec3 scale);
  /// No offset, no rotation, scale 1.
  void ResetLocal();

  Vec3 Position() const;
  void SetPosition(Vec3 position);
  Quat Rotation() const;
  void SetRotation(Quat rotation);
  Vec3 EulerAngles() const;
  void SetEulerAngles(Vec3 degrees);
  /// The product of the scales down to here; exact unless a rotation lies below an uneven scale.
  Vec3 WorldScale() const;
  void SetWorldScale(Vec3 scale);

  Vec3 Forward() const;
  /// Faces the direction, upright; a zero direction changes nothing.
  void SetForward(Vec3 direction);
  Vec3 Right() const;
  Vec3 Up() const;
  void LookAt(Vec3 world_point, Vec3 up = kUp);

  /// Moves by a world-space offset.
  void Translate(Vec3 offset);
  /// Turns about its own axes.
  void Rotate(Vec3 euler_degrees);
  void RotateAround(Vec3 world_point, Vec3 world_axis, float degrees);

  const Mat4& LocalToWorld() const;
  Vec3 TransformPoint(Vec3 local_point) const;
  /// An axis of scale 0 gives 0.
  Vec3 InverseTransformPoint(Vec3 world_point) const;
  Vec3 TransformDirection(Vec3 local_direction) const;
  Vec3 InverseTransformDirection(Vec3 world_direction) const;

  /// The driver must take itself off (with null) before it goes; the position it last gave then stays.
  void SetDriver(PositionDriver* driver);
  /// One at most, told its key with each change; it must take itself off (with null) before it goes.
  void SetWatcher(PositionWatcher* watcher, std::uint32_t key = 0) {
    watcher_ = watcher;
    watch_key_ = key;
  }
  PositionWatcher* Watcher() const { return watcher_; }
  std::uint32_t WatchKey() const { return watch_key_; }
  /// Says that the placement of this transform, and so of all below it, has changed.
  void Invalidate();
  /// Says that its object's children were added, removed or reordered.
  void ChildrenChanged();
  /// Differs from its last reading if this transform or one above it was changed, invalidated or re-parented since.
  /// It never asks a driver, so a driver can key its cache on it.
  std::uint32_t Version() const {
    if (unseen_) Seen();
    return version_;
  }

  /// What changed since an index of where things stand last looked: the keys of the transforms given one, each time
  /// its version moved (so some more than once). Past `kMaxChanges` only `overflowed` is set.
  struct ChangeLog {
    std::vector<std::uint32_t> keys;
    bool overflowed = false;
  };
  static constexpr std::size_t kMaxChanges = 1 << 16;
  static ChangeLog& Changes();
  /// 0, the default, logs nothing. One index at most gives the keys.
  void SetChangeKey(std::uint32_t key) { change_key_ = key; }
  std::uint32_t ChangeKey() const { return change_key_; }

  /// A count of the changes to this transform's own placement, its driver's answer and its parent, kept in a table
  /// apart from the transforms: whoever wrote a value can tell that it is still there without reading the transform.
  /// The entry is given on first asking and lasts as long as the transform.
  std::uint32_t EditEntry();
  static std::uint32_t Edits(std::uint32_t entry) { return EditTable()[entry]; }

 private:
  static std::vector<std::uint32_t>& EditTable();
  void NoteEdit() {
    if (edit_entry_ != 0) ++EditTable()[edit_entry_];
  }
  const Transform* Parent() const;
  void InvalidateSubtree();
  void Refresh() const;
  void Seen() const;
  void ChildSeen(const Transform& child) const;

  SceneObject& object_;
  PositionDriver* driver_ = nullptr;
  PositionWatcher* watcher_ = nullptr;
  std::uint32_t watch_key_ = 0;
  std::uint32_t change_key_ = 0;
  std::uint32_t edit_entry_ = 0;
  Vec3 local_position_{0, 0, 0};
  Quat local_rotation_;
  Vec3 local_scale_{1, 1, 1};
  std::uint32_t version_ = 1;
  /// Its version moved and nobody has read the version or the placement since. Whatever is below an unseen transform
  /// is unseen too, so a change to it need not walk them again: a body's bones are told each move of the body, and
  /// the animation sets each bone under bones that it has just set.
  mutable bool unseen_ = false;
  /// Of an object with at most `kTrackedChildren` children, a bit for each child that may have been read since its
  /// last change, so that a change here walks only those: the others are unseen already. Every bit is set while the
  /// children change.
  static constexpr std::size_t kTrackedChildren = 16;
  static constexpr std::uint8_t kUntracked = 0xff;
  mutable std::uint64_t seen_children_ = ~std::uint64_t{0};
  /// Numbers each arrangement of the children, across all transforms, so that a child can keep its place among them
  /// (its bit, or `kUntracked`) without reading the list again.
  std::uint32_t children_arrangement_ = 0;
  mutable std::uint32_t known_arrangement_ = 0;
  mutable std::uint8_t known_bit_ = kUntracked;
  mutable std::uint32_t refreshed_version_ = 0;
  mutable Mat4 local_to_world_{1};
  mutable Quat rotation_;
};

}  // namespace tavu
