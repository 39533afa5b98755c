#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace tavu {

struct SoundClip;
struct Voice;

enum class PlaybackState { Stopped, Playing, Stopping };
enum class StopMode { AllowFadeOut, Immediate };

/// One playable copy of an event. Copies name the same instance, and it plays
/// on when the last is dropped. A default one is not valid and ignores every
/// call.
class SoundInstance {
 public:
  SoundInstance() = default;
  explicit SoundInstance(Ref<Voice> voice) : voice_(std::move(voice)) {}

  bool IsValid() const { return static_cast<bool>(voice_); }
  bool operator==(const SoundInstance&) const = default;

  /// From the beginning, even if it is playing.
  void Start();
  void Stop(StopMode mode = StopMode::AllowFadeOut);
  PlaybackState State() const;

  float Volume() const;
  void SetVolume(float volume);
  void SetPosition(Vec3 position);
  /// Its own volume times its event's, its fade, its faders and its distance.
  float AudibleVolume() const;

 private:
  Ref<Voice> voice_;
};

/// Sound by events (docs/audio.md). All state behaves the same, on real time,
/// when there is no device.
namespace Audio {

/// Without a usable device it logs a warning and the game stays silent.
void OpenDevice();
void CloseDevice();

/// Makes the bank's events, buses and volume groups known; their samples load
/// over the next frames. False, with an error log, for a missing or malformed
/// bank.
bool LoadBank(std::string_view name);
bool IsAnyBankLoading();
/// Stops every sound and forgets the banks' events, buses and volume groups, counts included.
void UnloadBanks();

/// Whether an "event:/", "bus:/" or "vca:/" path is known.
bool Exists(std::string_view path);
/// Whether the event ends by itself.
bool IsOneShot(std::string_view event);
/// Unknown events are ignored.
void PlayOneShot(std::string_view event, Vec3 position = {0, 0, 0});
/// Not started; not valid for an unknown event.
SoundInstance CreateInstance(std::string_view event);
/// How often the event has been started in this run.
int PlayCount(std::string_view event);

/// The level of a bus or volume group, 1 at first. An unknown path reads as 0
/// and can't be set.
float FaderLevel(std::string_view path);
void SetFaderLevel(std::string_view path, float level);

}  // namespace Audio

/// Where positioned sounds are heard from. Without an active one they play at
/// full volume.
class AudioListener : public Component {
  TAVU_REFLECTED(AudioListener);

 protected:
  void OnEnabled() override;
};

/// Plays one plain clip, outside the buses.
class AudioSource : public Component {
  TAVU_REFLECTED(AudioSource);

  Ref<SoundClip> clip;
  bool loop = false;

  void Play();
  void Stop();
  bool IsPlaying() const;
  float Volume() const { return volume_; }
  void SetVolume(float volume);

 protected:
  void OnDisabled() override { Stop(); }

 private:
  float volume_ = 1;
  SoundInstance playing_;
};

void RegisterAudio();

}  // namespace tavu
