/*
 * Puts the public sound calls on top of the one `Mixer`, which holds the events, the faders and
 * the listener. Paths are looked up on each call, and an unknown one gives a null reference that
 * turns the call into no action, 0 or false. A `SoundInstance` wraps a `Voice`, and its setters
 * write to that voice directly. Events must come from a loaded bank to be played by path, while
 * `AudioSource` builds a private event for its clip. The hook added by `RegisterAudio` moves the
 * mixer on in each `LateUpdate`.
 */
#include "engine/audio/audio.h"

#include "engine/assets/assets.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sound_clip.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/scene/world.h"

namespace tavu {
namespace {

Ref<SoundEvent> FindEvent(std::string_view path) { return ValueOr(Mixer::Instance().events, path); }

Ref<Fader> FindFader(std::string_view path) { return ValueOr(Mixer::Instance().faders, path); }

SoundInstance InstanceOf(Ref<SoundEvent> event) {
  if (!event) return {};
  // The voice is only prepared here; the mixer hears of it in `Start`. It holds a reference to its
  // event, which keeps the private events of `AudioSource` alive.
  const auto voice = MakeRef<Voice>();
  voice->event = std::move(event);
  return SoundInstance(voice);
}

}  // namespace

void SoundInstance::Start() {
  if (voice_) Mixer::Instance().Start(voice_);
}

void SoundInstance::Stop(StopMode mode) {
  // An instance that isn't valid counts as stopped, so `voice_` can't be null below.
  if (State() == PlaybackState::Stopped) return;
  // A fade needs both the caller's leave and a time. With a `fade_out` of 2 the voice is only
  // marked and the mixer does the rest; with 0 it is halted at once.
  if (mode == StopMode::AllowFadeOut && voice_->event->spec.fade_out > 0) {
    voice_->state = PlaybackState::Stopping;
  } else {
    Mixer::Instance().Halt(*voice_);
  }
}

PlaybackState SoundInstance::State() const { return voice_ ? voice_->state : PlaybackState::Stopped; }

float SoundInstance::Volume() const { return voice_ ? voice_->volume : 0; }

void SoundInstance::SetVolume(float volume) {
  if (voice_) voice_->volume = volume;
}

void SoundInstance::SetPosition(Vec3 position) {
  if (voice_) voice_->position = position;
}

float SoundInstance::AudibleVolume() const { return voice_ ? Mixer::Instance().Gain(*voice_) : 0; }

void Audio::OpenDevice() { Mixer::Instance().OpenDevice(); }

void Audio::CloseDevice() { Mixer::Instance().CloseDevice(); }

void Audio::UnloadBanks() { Mixer::Instance().UnloadBanks(); }

bool Audio::LoadBank(std::string_view name) {
  // "Main Theme" is looked for in "audio/banks/main_theme".
  const std::string folder = "audio/banks/" + Replace(ToLower(name), " ", "_");
  std::vector<std::pair<std::string, BankFile>> files;
  bool loaded = true;
  for (const std::string& path : Assets::List(folder + "/*.json")) {
    // The reference holds only until the next `emplace_back`, so it must not be kept beyond this
    // pass.
    BankFile& file = files.emplace_back(path, BankFile{}).second;
    // A failure is noted without leaving the loop, so the other files are still read.
    loaded &= Guarded(path, [&] { ReadJsonText(file, Assets::Read(path).value().bytes); });
  }
  if (files.empty()) {
    LogError("There is no sound bank in {}", folder);
    return false;
  }
  // The files that declare the buses go first, so that the others' events find them.
  std::ranges::stable_partition(files, [](const auto& file) { return !file.second.faders.empty(); });
  // The partition is stable, so files with buses keep their listed order. That matters when a bus
  // in one feeds a bus in another, which must be declared first.
  for (const auto& [path, file] : files) loaded &= Guarded(path, [&] { Mixer::Instance().Add(file); });
  return loaded;
}

bool Audio::IsAnyBankLoading() { return Mixer::Instance().IsLoading(); }

bool Audio::Exists(std::string_view path) { return FindEvent(path) || FindFader(path); }

bool Audio::IsOneShot(std::string_view event) {
  const Ref<SoundEvent> found = FindEvent(event);
  return found && !found->spec.loop;
}

void Audio::PlayOneShot(std::string_view event, Vec3 position) {
  SoundInstance instance = CreateInstance(event);
  // Set before the start, so that the sound isn't heard from the origin first.
  instance.SetPosition(position);
  instance.Start();
}

SoundInstance Audio::CreateInstance(std::string_view event) { return InstanceOf(FindEvent(event)); }

int Audio::PlayCount(std::string_view event) {
  const Ref<SoundEvent> found = FindEvent(event);
  return found ? found->starts : 0;
}

float Audio::FaderLevel(std::string_view path) {
  const Ref<Fader> fader = FindFader(path);
  return fader ? fader->level : 0;
}

void Audio::SetFaderLevel(std::string_view path, float level) {
  if (const Ref<Fader> fader = FindFader(path)) fader->level = level;
}

TAVU_REFLECT(AudioListener, Component);
TAVU_REFLECT(AudioSource, Component, clip, loop, volume_);

// The listener enabled last replaces the one before.
void AudioListener::OnEnabled() { Mixer::Instance().listener = this; }

void AudioSource::Play() {
  // `playing_` is replaced below, and a voice still playing would then go on with nothing here to
  // stop it.
  Stop();
  if (!clip) return;
  // A new event for each play takes up the present `clip` and `loop`; changing them later doesn't
  // affect a sound that is already playing.
  const auto event = MakeRef<SoundEvent>();
  event->spec.loop = loop;
  event->clips = {clip};
  playing_ = InstanceOf(event);
  playing_.SetVolume(volume_);
  playing_.Start();
}

void AudioSource::Stop() { playing_.Stop(StopMode::Immediate); }

bool AudioSource::IsPlaying() const { return playing_.State() == PlaybackState::Playing; }

void AudioSource::SetVolume(float volume) {
  // The value is kept for later plays, since each gets a new voice: 1.5 is stored as 1 and used
  // from then on.
  volume_ = Clamp01(volume);
  playing_.SetVolume(volume_);
}

void RegisterAudio() {
  RegisterTypes<AudioListener, AudioSource>();
  Assets::RegisterLoader<SoundClip>({"*.wav", "*.ogg"},
                                    [](const AssetFile& file) { return SoundClip::Decode(file.bytes); });
  World::AddHook(FramePhase::LateUpdate, [] { Mixer::Instance().Update(Time::RealDelta()); });
}

}  // namespace tavu
