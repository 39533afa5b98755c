#pragma once

#include <deque>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/bank.h"
#include "engine/core/ordered_map.h"

namespace tavu {

struct Fader {
  float level = 1;
  Ref<Fader> output;
};

struct SoundEvent {
  EventSpec spec;
  Ref<Fader> bus;
  std::vector<Ref<SoundClip>> clips;
  int starts = 0;
};

/// The state behind a `SoundInstance`.
struct Voice {
  static constexpr int kNoChannel = -1;

  Ref<SoundEvent> event;
  Ref<SoundClip> clip;
  PlaybackState state = PlaybackState::Stopped;
  Vec3 position{0, 0, 0};
  float volume = 1;
  float fade = 1;
  float time = 0;
  int channel = kNoChannel;
};

/// What lies behind audio.h: the loaded events and faders, and the voices with their device channels.
class Mixer {
 public:
  static Mixer& Instance();

  OrderedMap<std::string, Ref<Fader>> faders;
  OrderedMap<std::string, Ref<SoundEvent>> events;
  Handle<AudioListener> listener;

  void OpenDevice();
  void CloseDevice();

  /// Throws `std::runtime_error` for a bus or output that isn't known.
  void Add(const BankFile& file);
  void UnloadBanks();
  bool IsLoading() const { return !unloaded_.empty(); }

  void Start(const Ref<Voice>& voice);
  void Halt(Voice& voice);
  float Gain(const Voice& voice) const;
  void Update(float real_seconds);

 private:
  Ref<Fader> OutputNamed(const std::string& path) const;
  static void LoadSamples(SoundEvent& event);
  /// Where the voice is as the listener sees it; zero if that doesn't matter.
  Vec3 Offset(const Voice& voice) const;
  int FreeChannel() const;
  void ApplyLevels(const Voice& voice) const;

  std::deque<Ref<SoundEvent>> unloaded_;
  std::vector<Ref<Voice>> voices_;
  bool device_open_ = false;
};

}  // namespace tavu
