#pragma once

#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/ref.h"

namespace tavu {

/// What a channel drives. Values are packed into the leading components of a
/// `glm::vec4`.
///  - Position, Scale: local (x, y, z).
///  - Rotation: local, as a quaternion (x, y, z, w). Angles: in degrees, which may spin past a full turn.
///  - AnchoredPosition, Size: a rectangle's anchored position and size delta.
///  - Color, Alpha: a graphic's. GroupAlpha: that of everything at and below the target.
///  - Active: the target is active while the value is at least one half.
TAVU_ENUM(ClipProperty, Position, Rotation, Scale, Angles, AnchoredPosition, Size, Color, Alpha, GroupAlpha, Active);

/// How a channel gets from one key to the next.
TAVU_ENUM(Interpolation, Step, Linear, Smooth, EaseIn, EaseOut);

/// What happens when a clip's time passes one of its ends: `Once` shows the end pose and stops, `Hold` keeps showing
/// it.
TAVU_ENUM(WrapMode, Once, Loop, PingPong, Hold);

/// The keys of one property of one object.
struct ClipChannel {
  /// A descendant of the animated object, by name or by a path of names; empty
  /// for the object.
  std::string target;
  ClipProperty property = ClipProperty::Position;
  Interpolation interpolation = Interpolation::Linear;
  std::vector<float> times;       ///< Seconds, ascending.
  std::vector<glm::vec4> values;  ///< One per time.
  /// Empty, or a cubic spline through the keys: each key's incoming and outgoing tangents, in units a second, in
  /// place of `interpolation`.
  std::vector<glm::vec4> tangents;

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
  /// The file that they come from, for warnings.
  std::string source;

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
