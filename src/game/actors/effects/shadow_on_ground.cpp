/*
 * Moves its object under the named bone at the start, then cancels that bone's height and tilt in
 * each late update.
 */
#include "game/actors/effects/shadow_on_ground.h"

#include "engine/core/reflect.h"

namespace tavu {

TAVU_REFLECT(ShadowOnGround, Component, positionY, rootName);

void ShadowOnGround::OnStarted() {
  SceneObject& model = Object().Parent() ? *Object().Parent() : Object();
  const Handle<SceneObject> bone = model.FindInTree(rootName);
  // A bone inside this object's own tree is refused, since parenting to it would make a loop.
  if (bone && !bone->IsChildOf(Object())) Object().SetParent(bone);
}

void ShadowOnGround::LateUpdate() {
  Transform& shadow = GetTransform();
  shadow.SetLocalPosition(Vec3(0));
  shadow.SetRotation(Quat());
  shadow.SetPosition(Flattened(shadow.Position()) + kUp * positionY);
}

}  // namespace tavu
