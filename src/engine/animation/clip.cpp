/*
 * Turns keys and a time into values. `Sample` finds the two keys around the time and either eases
 * between them through `Ease` and `BlendValues` or follows a cubic spline, while `WrapTime` folds
 * a running time into a clip's length.
 */
#include "engine/animation/clip.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace tavu {
namespace {

float Ease(Interpolation interpolation, float t) {
  switch (interpolation) {
    case Interpolation::Step:
      // Holds the earlier key until the next one's time.
      return 0;
    case Interpolation::Linear:
      return t;
    case Interpolation::Smooth:
      return t * t * (3 - 2 * t);
    case Interpolation::EaseIn:
      return t * t;
    case Interpolation::EaseOut:
      return t * (2 - t);
  }
  return t;
}

}  // namespace

glm::vec4 BlendValues(ClipProperty property, const glm::vec4& from, const glm::vec4& to, float amount) {
  if (property != ClipProperty::Rotation) return from + (to - from) * amount;
  // A quaternion and its negative are the same rotation, so flipping the sign picks the shorter
  // way.
  const glm::vec4 nearer = glm::dot(from, to) < 0 ? -to : to;
  const glm::vec4 mixed = from + (nearer - from) * amount;
  const float length = glm::length(mixed);
  return length > 0 ? mixed / length : to;
}

glm::vec4 ClipChannel::Sample(float time) const {
  if (values.empty()) return glm::vec4(0);
  // The first key later than `time`, so the span below is above zero even where keys share a time.
  // For times 0, 1, 3 and time 2, `next` is 2 and the amount (2 - 1) / 2 = 0.5.
  const size_t next = std::ranges::upper_bound(times, time) - times.begin();
  if (next == 0) return values.front();
  if (next >= times.size() || next >= values.size()) return values.back();
  const float span = times[next] - times[next - 1];
  const float amount = (time - times[next - 1]) / span;
  if (tangents.size() != 2 * values.size()) {
    return BlendValues(property, values[next - 1], values[next], Ease(interpolation, amount));
  }
  // Hermite, from the earlier key's outgoing tangent to the later key's incoming one.
  const float t = amount, t2 = t * t, t3 = t2 * t;
  // Key k has its tangents at 2k and 2k + 1. They are per second, so `span` scales them to this
  // segment.
  const glm::vec4 value = (2 * t3 - 3 * t2 + 1) * values[next - 1] + (t3 - 2 * t2 + t) * span * tangents[2 * next - 1] +
                          (3 * t2 - 2 * t3) * values[next] + (t3 - t2) * span * tangents[2 * next];
  if (property != ClipProperty::Rotation) return value;
  const float length = glm::length(value);
  return length > 0 ? value / length : values[next];
}

Ref<AnimationClip> ClipSet::Find(std::string_view name) const {
  const auto found = std::ranges::find_if(clips, [&](const auto& clip) { return clip->name == name; });
  return found == clips.end() ? nullptr : *found;
}

float AnimationClip::WrapTime(float time, WrapMode mode) const {
  if (length <= 0) return 0;
  switch (mode) {
    case WrapMode::Loop:
      // The result is never negative: -0.5 in a length of 2 gives 1.5.
      return glm::mod(time, length);
    case WrapMode::PingPong:
      // With a length of 2, time 3 gives 2 - |3 - 2| = 1, on the way back.
      return length - std::abs(glm::mod(time, 2 * length) - length);
    default:
      return std::clamp(time, 0.0f, length);
  }
}

}  // namespace tavu
