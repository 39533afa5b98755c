#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/animation/clip.h"
#include "engine/core/handle.h"

namespace tavu {

class Component;
class SceneObject;

/// Mixes clips and writes the result to the objects that they animate: mix each clip, then `Apply`.
class Pose {
 public:
  /// Lays the clip at `time` over what was mixed so far, or over the rest pose.
  void Mix(SceneObject& root, const Ref<const AnimationClip>& clip, float time, float weight = 1);
  /// Puts in the rest pose: what the objects had before any clip touched them.
  void MixRest();
  /// Writes what was mixed and starts a new mix. Below full weight the result lies over the held pose.
  void Apply(float weight = 1);
  /// Keeps what was last applied, to fade from.
  void Hold();

 private:
  /// One property of one object.
  struct Slot {
    Handle<SceneObject> object;
    Handle<Component> component;
    ClipProperty property;
    glm::vec4 rest{0}, held{0}, value{0};
    bool mixed = false;
    /// Set where writing the same value again changes nothing: the transform's entry of edits, with what the last
    /// write left there.
    std::uint32_t edit_entry = 0;
    std::uint32_t edits = 0;
    bool has_written = false;
    glm::vec4 written{0};

    glm::vec4 Read() const;
    void Write() const;
    /// The value is what the last write left, and the transform has not changed since.
    bool IsInPlace() const;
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

/// The clips of the model at or below the object, or null.
const ClipSet* ModelClips(const SceneObject& object);

/// Tells the object's `IAnimationEventReceiver`s of the events in [from, to). With a `period` they recur.
void SendAnimationEvents(SceneObject& object, const std::vector<ClipEvent>& events, float from, float to, float period);

}  // namespace tavu
