/*
 * Checks how placement passes through a hierarchy of objects and how version counters report
 * changes to it. Positions are compared with worked-out numbers through the IsAt matcher, several
 * of them under the moved, turned and scaled parent from TurnedParent. The later tests mix
 * changes, readings and reordering of siblings, because a reading must reflect each change above
 * it no matter what was read before.
 */
#include <gmock/gmock.h>

#include <cstdint>

#include "engine/scene/component.h"

namespace tavu {
namespace {

// Rotations bring rounding errors, so points count as equal when they lie less than 1e-4 apart.
MATCHER_P3(IsAt, x, y, z, "") {
  *result_listener << "at " << arg.x << " " << arg.y << " " << arg.z;
  return Distance(arg, Vec3(x, y, z)) < 1e-4f;
}

// The quarter turn about Y sends local +Z to world +X, and the scale doubles lengths. A child at
// local (0, 0, 1) therefore lands at (10 + 2 * 1, 0, 0).
Handle<SceneObject> TurnedParent() {
  const Handle<SceneObject> parent = SceneObject::Create();
  parent->GetTransform().SetPosition({10, 0, 0});
  parent->GetTransform().SetEulerAngles({0, 90, 0});
  parent->GetTransform().SetLocalScale(Vec3(2));
  return parent;
}

TEST(Transform, FollowsItsAncestors) {
  const Handle<SceneObject> parent = TurnedParent();
  // An untouched object sits between parent and leaf, so placement has to pass through more than
  // one level.
  Transform& leaf = SceneObject::Create({}, SceneObject::Create({}, parent))->GetTransform();
  leaf.SetLocalPosition({0, 0, 1});
  EXPECT_THAT(leaf.Position(), IsAt(12, 0, 0));
  EXPECT_THAT(leaf.Forward(), IsAt(1, 0, 0));
  EXPECT_THAT(leaf.InverseTransformPoint(leaf.TransformPoint({1, 2, 3})), IsAt(1, 2, 3));

  parent->GetTransform().Translate({0, 5, 0});
  // The target is given in world space. From (12, 5, 0) to (12, 5, -3) the direction is -Z,
  // whatever turn the ancestors have.
  leaf.LookAt({12, 5, -3});
  EXPECT_THAT(leaf.Position(), IsAt(12, 5, 0));
  EXPECT_THAT(leaf.Forward(), IsAt(0, 0, -1));

  // A scale of zero cannot be inverted. The agreed answer is the zero point rather than infinities
  // or NaN.
  parent->GetTransform().SetLocalScale(Vec3(0));
  EXPECT_THAT(parent->GetTransform().InverseTransformPoint({1, 2, 3}), IsAt(0, 0, 0));
}

TEST(Transform, ReparentingKeepsWorldOrLocalPlacement) {
  const Handle<SceneObject> object = SceneObject::Create();
  const Transform& transform = object->GetTransform();
  // To stay at the world origin the object needs new local values. The offset of -10 along world X
  // is -10 along the parent's local Z, and half that, -5, after its scale of 2. The local scale
  // becomes 1 / 2.
  object->SetParent(TurnedParent(), Keep::World);
  EXPECT_THAT(transform.Position(), IsAt(0, 0, 0));
  EXPECT_THAT(transform.Forward(), IsAt(0, 0, 1));
  EXPECT_THAT(transform.LocalScale(), IsAt(0.5f, 0.5f, 0.5f));

  // Now the local values stay and the world placement gives way, so the -5 worked out above
  // appears as the world position.
  object->SetParent({}, Keep::Local);
  EXPECT_THAT(transform.Position(), IsAt(0, 0, -5));
}

TEST(Transform, VersionsMoveOnlyWithRealChanges) {
  const Handle<SceneObject> root = SceneObject::Create();
  const Handle<SceneObject> middle = SceneObject::Create({}, root);
  const Transform& leaf = SceneObject::Create({}, middle)->GetTransform();
  // The two counters look in opposite directions: the root's subtree version reacts to changes
  // below it, the leaf's version to changes above it.
  const auto versions = [&] { return std::pair(root->SubtreeVersion(), leaf.Version()); };
  const auto before = versions();
  // Both calls set what already holds, an untouched local placement and an active object, so
  // neither counter may move.
  middle->GetTransform().ResetLocal();
  middle->SetActive(true);
  EXPECT_EQ(versions(), before);
  middle->GetTransform().SetLocalScale(Vec3(3));
  EXPECT_NE(versions().first, before.first);
  EXPECT_NE(versions().second, before.second);
}

TEST(Transform, EveryChangeAboveAReadingMovesItHoweverItWasRead) {
  const Handle<SceneObject> root = SceneObject::Create();
  const Handle<SceneObject> middle = SceneObject::Create({}, root);
  Transform& leaf = SceneObject::Create({}, middle)->GetTransform();
  Transform& top = root->GetTransform();
  // Changes that nobody reads in between, then a reading of the leaf's version alone, then its placement alone.
  top.Translate({1, 0, 0});
  middle->GetTransform().SetLocalScale(Vec3(2));
  // Reading only the version must still leave the leaf ready to notice the next change. Otherwise
  // the following Translate would go unseen.
  const std::uint32_t version = leaf.Version();
  top.Translate({1, 0, 0});
  EXPECT_NE(leaf.Version(), version);
  EXPECT_THAT(leaf.Position(), IsAt(2, 0, 0));
  top.Translate({0, 0, 3});
  middle->GetTransform().Translate({0, 1, 0});
  // Two changes at different levels came since the last reading, and both must show: z is 3 from
  // the top and y is 1 from the middle.
  EXPECT_THAT(leaf.Position(), IsAt(2, 1, 3));

  // A child put under a changed parent that nobody read, then the parent changed again.
  top.Translate({1, 0, 0});
  // The new child joins while its parent's latest move is still unread. The top then stands at x =
  // 3 and, after one more step, at 4. The middle's scale of 2 turns the local z of 1 into 2, which
  // gives z = 3 + 2.
  Transform& late = SceneObject::Create({}, middle)->GetTransform();
  late.SetLocalPosition({0, 0, 1});
  const std::uint32_t late_version = late.Version();
  top.Translate({1, 0, 0});
  EXPECT_NE(late.Version(), late_version);
  EXPECT_THAT(late.Position(), IsAt(4, 1, 5));
}

TEST(Transform, AChangeReachesAReadChildAfterItsSiblingsChange) {
  // The child read last is the one whose place among its siblings each change moves.
  const struct {
    const char* change;
    // Counts all the children, including the one that is read, which starts as the last of them.
    int siblings;
    void (*apply)(SceneObject& parent, SceneObject& child);
  } cases[] = {
      {"moved to the front", 3, [](SceneObject&, SceneObject& child) { child.SetSiblingIndex(0); }},
      {"a sibling before it left", 3, [](SceneObject& parent, SceneObject&) { parent.Child(0)->SetParent({}); }},
      {"a sibling came", 3, [](SceneObject& parent, SceneObject&) { SceneObject::Create({}, &parent); }},
      {"one of many moved to the front", 20, [](SceneObject&, SceneObject& child) { child.SetSiblingIndex(0); }},
  };
  for (const auto& row : cases) {
    const Handle<SceneObject> parent = SceneObject::Create();
    for (int i = 0; i < row.siblings; ++i) SceneObject::Create({}, parent);
    SceneObject& child = *parent->Child(row.siblings - 1);
    parent->GetTransform().Translate({1, 0, 0});
    // This reading brings the child up to date before its siblings change, so a later move has to
    // reach it anew.
    EXPECT_THAT(child.GetTransform().Position(), IsAt(1, 0, 0)) << row.change;
    row.apply(*parent, child);
    parent->GetTransform().Translate({1, 0, 0});
    EXPECT_THAT(child.GetTransform().Position(), IsAt(2, 0, 0)) << row.change;
    // A second move shows that the reading just after the change among the siblings did not cut
    // the child off either.
    parent->GetTransform().Translate({1, 0, 0});
    EXPECT_THAT(child.GetTransform().Position(), IsAt(3, 0, 0)) << row.change;
  }
}

}  // namespace
}  // namespace tavu
