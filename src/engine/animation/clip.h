#pragma once

#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"

namespace tavu {

/// What a channel drives. Values are packed into the leading components of a
/// `glm::vec4`.
enum class ClipProperty {
  Position,          ///< Local position (x, y, z).
  Rotation,          ///< Local rotation as a quaternion (x, y, z, w).
  Scale,             ///< Local scale (x, y, z).
  Angles,            ///< Local rotation in degrees (x, y, z); may spin past a full turn.
  AnchoredPosition,  ///< Of a rectangle (x, y).
  Size,              ///< Size delta of a rectangle (x, y).
  Color,             ///< Of a graphic (r, g, b, a).
  Alpha,             ///< Of a graphic.
  GroupAlpha,        ///< Of everything at and below the target.
  Active,            ///< The target is active while the value is at least one half.
};

/// How a channel gets from one key to the next.
enum class Interpolation { Step, Linear, Smooth, EaseIn, EaseOut };

/// What happens when a clip's time passes one of its ends.
enum class WrapMode {
  Once,      ///< Shows the end pose and stops.
  Loop,      ///< Starts over.
  PingPong,  ///< Runs back and forth.
  Hold,      ///< Keeps showing the end pose.
};

/// The keys of one property of one object.
struct ClipChannel {
  /// A descendant of the animated object, by name or by a path of names; empty
  /// for the object.
  std::string target;
  ClipProperty property = ClipProperty::Position;
  Interpolation interpolation = Interpolation::Linear;
  std::vector<float> times;       ///< Seconds, ascending.
  std::vector<glm::vec4> values;  ///< One per time.

  /// The value at `time`; the first and last keys hold outside the keyed range.
  glm::vec4 Sample(float time) const;
};

/// A named moment of a clip, announced when playback passes it.
struct ClipEvent {
  float time = 0;
  std::string name;
};

/// Keyframed motion, read from a model or authored in XML (docs/animation.md).
struct AnimationClip {
  std::string name;
  float length = 0;  ///< Seconds.
  WrapMode wrap = WrapMode::Once;
  std::vector<ClipChannel> channels;
  std::vector<ClipEvent> events;

  /// The place in [0, length] that a running `time` shows under `mode`.
  float WrapTime(float time, WrapMode mode) const;
};

/// Several clips of one file.
struct ClipSet {
  std::vector<Ref<AnimationClip>> clips;

  /// Empty for an unknown name.
  Ref<AnimationClip> Find(std::string_view name) const;
};

/// A component that brings clips to the animator or clip player on its object
/// or above it, as a model does.
class IClipSource {
 public:
  virtual const ClipSet& Clips() const = 0;

 protected:
  ~IClipSource() = default;
};

/// Mixes two values of `property`; rotations take the short way round.
glm::vec4 BlendValues(ClipProperty property, const glm::vec4& from, const glm::vec4& to, float amount);

}  // namespace tavu
