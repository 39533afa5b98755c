#pragma once

#include <memory>
#include <span>
#include <string>

#include "engine/core/ref.h"

struct Mix_Chunk;

namespace tavu {

/// Recorded sound, from a WAV or Ogg file or from samples.
struct SoundClip {
  /// Seconds. Without a device only WAV files can be measured; others count as
  /// 0.
  float length = 0;
  /// In the device's format; null when there is no device.
  std::shared_ptr<Mix_Chunk> chunk;

  /// Throws `std::runtime_error` for bytes that are no sound file.
  static Ref<SoundClip> Decode(std::string_view bytes);
  /// Interleaved samples from -1 to 1.
  static Ref<SoundClip> FromSamples(std::span<const float> samples, int channels, int sample_rate);
};

}  // namespace tavu
