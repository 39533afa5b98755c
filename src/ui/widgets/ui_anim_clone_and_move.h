#pragma once

#include <vector>

#include "engine/core/enum_names.h"
#include "engine/scene/component.h"

namespace tavu {

TAVU_ENUM(MOVE_TARGET, TO_BAG, TO_MAZE_BAG);

/// Sits on a bag's icon and draws the items handed to it in; each is destroyed on arrival, and the icon plays its clip.
class UIAnimCloneAndMove : public Component {
  TAVU_REFLECTED(UIAnimCloneAndMove);

  void AddItem(Handle<SceneObject> item) { in_flight_.push_back(item); }
  bool Moving() const { return !in_flight_.empty(); }

  /// World units a second.
  float speed = 1;
  MOVE_TARGET target = MOVE_TARGET::TO_BAG;

 protected:
  void OnStarted() override;

 private:
  void Update() override;

  std::vector<Handle<SceneObject>> in_flight_;
};

// These hand an item to the mover of their kind that started last, if it is still there.
namespace UIAnimMoveBag {
void Play(Handle<SceneObject> item);
}
namespace UIAnimMoveMazeBag {
void Play(Handle<SceneObject> item);
}

/// Hands its own object over in every frame while `trigger` is set.
class UIAnimMoveTrigger : public Component {
  TAVU_REFLECTED(UIAnimMoveTrigger);

  bool trigger = false;
  MOVE_TARGET target = MOVE_TARGET::TO_BAG;

 private:
  void Update() override;
};

}  // namespace tavu
