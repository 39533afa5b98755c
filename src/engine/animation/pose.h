#pragma once

#include <string>
#include <vector>

#include "engine/animation/clip.h"
#include "engine/core/handle.h"

namespace tavu {

class Component;
class SceneObject;

/// Mixes clips and writes the result to the objects that they animate: `Begin`,
/// `Mix` each clip, `Apply`.
class Pose {
 public:
  void Begin();
  /// Lays the clip at `time` over what was mixed so far; below full weight, the
  /// first one lies over the held pose.
  void Mix(SceneObject& root, const Ref<const AnimationClip>& clip, float time, float weight);
  /// Lays the rest pose, which is what the objects had before any clip touched
  /// them, over what was mixed so far.
  void MixRest(float weight);
  void Apply();

  /// Makes what was last applied the pose that partial weights blend from.
  /// Until then that is the rest pose.
  void Hold();

 private:
  /// One property of one object.
  struct Slot {
    Handle<SceneObject> object;
    Handle<Component> component;
    ClipProperty property;
    glm::vec4 rest, held, value;
    bool mixed = false;

    void Blend(const glm::vec4& target, float weight);
  };
  struct Binding {
    Ref<const AnimationClip> clip;
    std::vector<int> slots;  // By channel; -1 where the target is missing.
  };

  const Binding& Bind(SceneObject& root, const Ref<const AnimationClip>& clip);
  int SlotFor(SceneObject& root, const ClipChannel& channel);

  std::vector<Slot> slots_;
  std::vector<Binding> bindings_;
};

}  // namespace tavu
