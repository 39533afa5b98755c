/*
 * Stores each object's placement relative to its parent and works out world matrices and rotations
 * only when they are read. A change passes through Invalidate, which raises the versions of the
 * transforms below that were read since their last invalidation. Refresh compares versions and
 * recomputes from the parent down. Seen and ChildSeen record who was read, so that repeated
 * changes between two reads cost little. World setters convert their value into the parent's space
 * and hand it to the local setters.
 */
#include "engine/scene/transform.h"

#include <cstring>
#include <utility>

#include "engine/scene/scene_object.h"

namespace tavu {
namespace {

// Works by axis: (6, 4, 2) by (2, 0, 1) gives (3, 0, 2).
Vec3 DivideOrZero(Vec3 value, Vec3 divisor) {
  for (int axis = 0; axis < 3; ++axis) value[axis] = divisor[axis] == 0 ? 0 : value[axis] / divisor[axis];
  return value;
}

template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Entries given back by transforms that are gone. Never freed, as transforms may outlast static objects.
std::vector<std::uint32_t>& FreeEditEntries() {
  static auto* const entries = new std::vector<std::uint32_t>;
  return *entries;
}

}  // namespace

Transform::~Transform() {
  if (edit_entry_ == 0) return;
  NoteEdit();
  FreeEditEntries().push_back(edit_entry_);
}

std::vector<std::uint32_t>& Transform::EditTable() {
  static auto* const table = new std::vector<std::uint32_t>(1);  // Entry 0 is nobody's. Never freed, as above.
  return *table;
}

// Entries are handed out on first need, as indexes because the table may move when it grows. The
// first is 1, since 0 means none. A reused entry keeps the value it was left with.
std::uint32_t Transform::EditEntry() {
  if (edit_entry_ != 0) return edit_entry_;
  std::vector<std::uint32_t>& free = FreeEditEntries();
  if (free.empty()) {
    edit_entry_ = static_cast<std::uint32_t>(EditTable().size());
    EditTable().push_back(0);
  } else {
    edit_entry_ = free.back();
    free.pop_back();
  }
  return edit_entry_;
}

void Transform::SetLocalPosition(Vec3 position) {
  if (driver_) {
    driver_->SetDrivenLocalPosition(position);
  } else if (const Vec3 old = std::exchange(local_position_, position); old != position) {
    Invalidate();
    if (watcher_) watcher_->PositionChanged(watch_key_, position);
  } else if (!SameBits(old, position)) {
    NoteEdit();  // A zero of the other sign.
  }
}

void Transform::SetLocalRotation(Quat rotation) {
  if (rotation == local_rotation_) return;
  const Quat normalized = glm::normalize(rotation);
  // A rotation that is off unit length and gives what is there already changes nothing.
  if (SameBits(normalized, local_rotation_)) return;
  local_rotation_ = normalized;
  Invalidate();
}

Vec3 Transform::LocalEulerAngles() const { return ToEuler(local_rotation_); }

void Transform::SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }

void Transform::SetLocalScale(Vec3 scale) {
  if (const Vec3 old = std::exchange(local_scale_, scale); old != scale) {
    Invalidate();
  } else if (!SameBits(old, scale)) {
    NoteEdit();  // A zero of the other sign.
  }
}

void Transform::ResetLocal() {
  SetLocalPosition(Vec3(0));
  SetLocalRotation(Quat());
  SetLocalScale(Vec3(1));
}

Vec3 Transform::Position() const { return LocalToWorld()[3]; }

void Transform::SetPosition(Vec3 position) {
  SetLocalPosition(Parent() ? Parent()->InverseTransformPoint(position) : position);
}

Quat Transform::Rotation() const {
  Refresh();
  return rotation_;
}

void Transform::SetRotation(Quat rotation) {
  SetLocalRotation(Parent() ? glm::conjugate(Parent()->Rotation()) * rotation : rotation);
}

Vec3 Transform::EulerAngles() const { return ToEuler(Rotation()); }

void Transform::SetEulerAngles(Vec3 degrees) { SetRotation(FromEuler(degrees)); }

Vec3 Transform::WorldScale() const { return Parent() ? Parent()->WorldScale() * local_scale_ : local_scale_; }

void Transform::SetWorldScale(Vec3 scale) {
  SetLocalScale(Parent() ? DivideOrZero(scale, Parent()->WorldScale()) : scale);
}

Vec3 Transform::Forward() const { return TransformDirection(kForward); }

void Transform::SetForward(Vec3 direction) {
  if (SqrLength(direction) > 0) SetRotation(LookRotation(direction));
}

Vec3 Transform::Right() const { return TransformDirection(kRight); }

Vec3 Transform::Up() const { return TransformDirection(kUp); }

void Transform::LookAt(Vec3 world_point, Vec3 up) {
  const Vec3 direction = world_point - Position();
  if (SqrLength(direction) > 0) SetRotation(LookRotation(direction, up));
}

void Transform::Translate(Vec3 offset) { SetPosition(Position() + offset); }

void Transform::Rotate(Vec3 euler_degrees) { SetLocalRotation(local_rotation_ * FromEuler(euler_degrees)); }

void Transform::RotateAround(Vec3 world_point, Vec3 world_axis, float degrees) {
  // The turn applies to both the offset from the point and the object's own rotation: 180 degrees
  // about the y axis through the origin takes (1, 0, 0) to (-1, 0, 0).
  const Quat turn = AngleAxis(degrees, world_axis);
  SetPosition(world_point + turn * (Position() - world_point));
  SetRotation(turn * Rotation());
}

const Mat4& Transform::LocalToWorld() const {
  Refresh();
  return local_to_world_;
}

Vec3 Transform::TransformPoint(Vec3 local_point) const { return LocalToWorld() * Vec4(local_point, 1); }

// Undoes each level from the root down: position, then rotation, then scale. For an unrotated root
// at x = 4 with scale 2, world x = 10 becomes (10 - 4) / 2 = 3. An axis of zero scale gives 0.
Vec3 Transform::InverseTransformPoint(Vec3 world_point) const {
  const Vec3 in_parent = Parent() ? Parent()->InverseTransformPoint(world_point) : world_point;
  return DivideOrZero(glm::conjugate(local_rotation_) * (in_parent - LocalPosition()), local_scale_);
}

Vec3 Transform::TransformDirection(Vec3 local_direction) const { return Rotation() * local_direction; }

Vec3 Transform::InverseTransformDirection(Vec3 world_direction) const {
  return glm::conjugate(Rotation()) * world_direction;
}

void Transform::SetDriver(PositionDriver* driver) {
  // Taken over while the former driver is still in place, before driver_ changes what the position
  // goes by.
  local_position_ = LocalPosition();
  driver_ = driver;
  Invalidate();
}

void Transform::Invalidate() {
  NoteEdit();
  InvalidateSubtree();
  object_.MarkChanged();
}

const Transform* Transform::Parent() const { return object_.parent_ ? &object_.parent_->transform_ : nullptr; }

// Reading it reads those above it: they are unseen up to the first seen one, above which all are seen.
void Transform::Seen() const {
  // The last step also tells a parent that was seen already. Without that, the parent's next
  // invalidation would pass over this child and leave its world matrix out of date.
  for (const Transform* each = this; each && each->unseen_; each = each->Parent()) {
    each->unseen_ = false;
    if (const Transform* parent = each->Parent()) parent->ChildSeen(*each);
  }
}

// The counter is shared by all transforms, so a child coming from another parent can't hold a
// matching number by chance. Bits go by list position, which may have shifted, so all are set and
// the next invalidation visits each child.
void Transform::ChildrenChanged() {
  static std::uint32_t arrangements = 0;
  children_arrangement_ = ++arrangements;
  seen_children_ = ~std::uint64_t{0};
}

// Finds the child's list position once for each arrangement and reuses it after that. With more
// than kTrackedChildren children the loop doesn't run, the child stays kUntracked, and
// InvalidateSubtree visits all of them instead.
void Transform::ChildSeen(const Transform& child) const {
  if (child.known_arrangement_ != children_arrangement_) {
    child.known_arrangement_ = children_arrangement_;
    child.known_bit_ = kUntracked;
    const std::vector<SceneObject*>& children = object_.children_;
    for (std::size_t i = 0; i < children.size() && children.size() <= kTrackedChildren; ++i) {
      if (children[i] == &child.object_) child.known_bit_ = static_cast<std::uint8_t>(i);
    }
  }
  if (child.known_bit_ != kUntracked) seen_children_ |= std::uint64_t{1} << child.known_bit_;
}

Transform::ChangeLog& Transform::Changes() {
  static ChangeLog log;
  return log;
}

void Transform::InvalidateSubtree() {
  // Its version has moved, and so has each below it, since anyone read them; the change log has its key.
  if (unseen_) return;
  ++version_;
  unseen_ = true;
  if (change_key_ != 0) {
    ChangeLog& log = Changes();
    if (log.keys.size() < kMaxChanges) {
      log.keys.push_back(change_key_);
    } else {
      log.keys.clear();
      log.overflowed = true;
    }
  }
  const std::vector<SceneObject*>& children = object_.children_;
  const bool tracked = children.size() <= kTrackedChildren;
  for (std::size_t i = 0; i < children.size(); ++i) {
    // Children that weren't read since the last pass are already out of date, with all below them.
    // If only the third child was read, the mask is binary 100 and just that one is visited.
    if (!tracked || (seen_children_ >> i & 1) != 0) children[i]->transform_.InvalidateSubtree();
  }
  if (tracked) seen_children_ = 0;
}

void Transform::Refresh() const {
  if (refreshed_version_ == version_) return;
  if (unseen_) Seen();
  Mat4 local = glm::mat4_cast(local_rotation_);
  for (int axis = 0; axis < 3; ++axis) local[axis] *= local_scale_[axis];
  local[3] = Vec4(LocalPosition(), 1);

  const Transform* parent = Parent();
  // LocalToWorld brings the parent up to date first, which is why the next line may read the
  // parent's rotation_ directly. Swapping the two lines could pick up an old rotation.
  local_to_world_ = parent ? parent->LocalToWorld() * local : local;
  rotation_ = parent ? parent->rotation_ * local_rotation_ : local_rotation_;
  refreshed_version_ = version_;
}

}  // namespace tavu
