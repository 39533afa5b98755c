#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace tavu {

struct SoundClip;

/// Voice messages: held-to-talk captures of the microphone, their text in chat messages, and one voice playing.
class RecordManager : public Component {
 public:
  /// A capture: mono samples at `samplingRate`, the whole buffer.
  using Clip = std::vector<float>;
  struct Ended {
    float length = 0;
    /// None under a second, or when this press started no capture.
    std::optional<Clip> clip;
  };

  static constexpr float maxRecordTime = 10;
  static constexpr int samplingRate = 9000;
  /// What a voice's text may expand to: the whole buffer of four-byte samples.
  static constexpr std::size_t kLargestVoice = static_cast<std::size_t>(maxRecordTime) * samplingRate * 4;

  static RecordManager& Instance();

  static bool TryStartRecording();
  static void CancelRecording();
  static Ended EndRecording();
  static std::string GetData(const Clip& clip);
  /// None for a text that is empty, not in the encoding, or larger than a voice can be.
  static Ref<SoundClip> SetData(const std::string& str);
  /// The capture's level now, from 0 to 99.
  static float Volume();

  void Play(const Ref<SoundClip>& clip);
  void Stop();

 private:
  static bool& CaptureOfThisPress();
};

}  // namespace tavu
