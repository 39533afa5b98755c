/*
 * Captures the microphone for one press, converts samples to and from message data, and plays one
 * clip at a time. A press runs from TryStartRecording to either EndRecording or CancelRecording,
 * and the flag behind CaptureOfThisPress tells whether there is a capture to end. Playing goes
 * through SetData, which builds the clip, and then Play.
 */
#include "ui/features/social/chat/record_manager.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>

#include "data/wire/wire_codec.h"
#include "engine/audio/audio.h"
#include "engine/audio/microphone.h"
#include "engine/audio/sound_clip.h"
#include "engine/core/log.h"
#include "engine/device/codecs.h"
#include "engine/scene/singleton.h"

namespace tavu {
namespace {

/// The level looks at the 64 samples that end this far behind the capture.
constexpr int kLevelBehind = 65;
constexpr int kLevelSamples = 64;
constexpr float kLoudest = 99;

}  // namespace

RecordManager& RecordManager::Instance() { return Singleton<RecordManager>::FindOrCreate("RecordManager"); }

bool& RecordManager::CaptureOfThisPress() {
  static bool started = false;
  return started;
}

bool RecordManager::TryStartRecording() {
  if (!Microphone::Available()) {
    LogInfo("没有找到录音组件");
    return CaptureOfThisPress() = false;
  }
  return CaptureOfThisPress() = Microphone::Start(static_cast<int>(maxRecordTime), samplingRate);
}

void RecordManager::CancelRecording() {
  Microphone::Stop();
  CaptureOfThisPress() = false;
}

RecordManager::Ended RecordManager::EndRecording() {
  // A release after a cancel, or after a start that failed, has no capture of its own to send.
  if (!std::exchange(CaptureOfThisPress(), false)) return {};
  Ended ended;
  const int position = Microphone::Position();
  // The position is read before the microphone stops. While it still runs, 18000 samples at 9000 a
  // second make 2 seconds; a capture that has already ended by itself counts as the full ten.
  ended.length = Microphone::IsRecording() ? static_cast<float>(position) / samplingRate : maxRecordTime;
  Microphone::Stop();
  // 8999 samples fall just short of a second: the length is returned, but no clip.
  if (ended.length >= 1) ended.clip = Microphone::Samples();
  return ended;
}

std::string RecordManager::GetData(const Clip& clip) {
  std::string bytes(clip.size() * sizeof(float), '\0');
  // Four bytes a sample, least significant first, as on every machine this runs on.
  static_assert(std::endian::native == std::endian::little);
  std::memcpy(bytes.data(), clip.data(), bytes.size());
  return WireCodec::Compress(bytes);
}

Ref<SoundClip> RecordManager::SetData(const std::string& str) {
  if (str.empty()) return nullptr;
  const std::optional<std::string> compressed = codecs::Base64Decode(str);
  const std::optional<std::string> bytes =
      compressed ? WireCodec::DeCompressBytes(*compressed, kLargestVoice) : std::nullopt;
  if (!bytes) {
    LogWarning("A voice message that doesn't decode, or is larger than a voice can be");
    return nullptr;
  }
  // Whole samples only: 10 bytes give 2 samples, and the last 2 bytes are dropped.
  std::vector<float> samples(bytes->size() / sizeof(float));
  std::memcpy(samples.data(), bytes->data(), samples.size() * sizeof(float));
  return SoundClip::FromSamples(samples, 1, samplingRate);
}

float RecordManager::Volume() {
  if (!Microphone::IsRecording()) return 0;
  const int from = Microphone::Position() - kLevelBehind;
  // The window must lie in what has been captured. Position 66 is the first that passes and reads
  // samples 1 to 64; before that the level is 0.
  if (from < 1) return 0;
  const std::vector<float> samples = Microphone::Samples();
  const auto window = std::span(samples).subspan(static_cast<std::size_t>(from), kLevelSamples);
  // A peak of 0.5 gives 49.5, and a window with only negative samples gives 0.
  return kLoudest * std::max(0.0f, *std::ranges::max_element(window));
}

void RecordManager::Play(const Ref<SoundClip>& clip) {
  // The object's one AudioSource is reused, so a new clip takes the place of the last.
  const Handle<AudioSource> source = Object().GetOrAddComponent<AudioSource>();
  source->clip = clip;
  source->Play();
}

void RecordManager::Stop() {
  if (const Handle<AudioSource> source = Object().GetComponent<AudioSource>(); source && source->IsPlaying()) {
    source->Stop();
  }
}

}  // namespace tavu
