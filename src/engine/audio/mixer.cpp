/*
 * Plays sound events through SDL_mixer and keeps its own account of the voices that play them.
 * Banks fill the fader and event tables, and `Update` reads the queued events' sound files a few
 * per frame; `Start` reads an event's files at once if they are still waiting. Each frame then
 * moves the voices' clocks on, ends those that are over and sends levels to their channels. A
 * voice's end comes from its clip's length rather than from SDL, so voices run their course
 * without a device or a free channel too.
 */
#include "engine/audio/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/assets/assets.h"
#include "engine/audio/sound_clip.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"

namespace tavu {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kBufferSamples = 1024;
/// Seconds by which the device may trail the frame clock; a voice is kept that long so its end is not cut off.
constexpr float kDeviceLatency = 2.0f * kBufferSamples / kSampleRate;
constexpr int kChannels = 48;
// Counts events, not files: all files of one event are read in the same frame.
constexpr int kEventsLoadedPerFrame = 16;
/// A positioned sound is at full volume over this share of its range.
constexpr float kNearShare = 0.5f;
/// How much quieter the far ear hears a sound that is straight to one side.
constexpr float kPanDepth = 0.6f;

}  // namespace

TAVU_REFLECT(FaderSpec, void, path, output);
TAVU_REFLECT(EventSpec, void, path, files, bus, volume, loop, fade_out, range);
TAVU_REFLECT(BankFile, void, faders, events);

Mixer& Mixer::Instance() {
  static Mixer mixer;
  return mixer;
}

void Mixer::OpenDevice() {
  if (device_open_) return;
  device_open_ = Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferSamples) == 0;
  if (!device_open_) return LogWarning("There is no sound: {}", Mix_GetError());
  Mix_AllocateChannels(kChannels);
}

void Mixer::CloseDevice() {
  for (const Ref<Voice>& voice : voices_) Halt(*voice);
  if (std::exchange(device_open_, false)) Mix_CloseAudio();
}

Ref<Fader> Mixer::OutputNamed(const std::string& path) const {
  const Ref<Fader> fader = ValueOr(faders, path);
  if (!fader && !path.empty()) throw std::runtime_error(fmt::format("there is no \"{}\"", path));
  return fader;
}

void Mixer::Add(const BankFile& file) {
  // An output must already be known when a fader names it, so a bank lists outputs before the
  // faders that feed them. This also rules out a loop among the faders added here, on which the
  // walk in `Gain` would never end.
  for (const FaderSpec& spec : file.faders)
    faders.emplace(spec.path, MakeRef<Fader>(Fader{1, OutputNamed(spec.output)}));
  for (const EventSpec& spec : file.events) {
    const auto event = MakeRef<SoundEvent>(SoundEvent{spec, OutputNamed(spec.bus), {}});
    if (events.emplace(spec.path, event).second) unloaded_.push_back(event);
  }
}

void Mixer::UnloadBanks() {
  for (const Ref<Voice>& voice : voices_) Halt(*voice);
  voices_.clear();
  unloaded_.clear();
  events.clear();
  faders.clear();
}

void Mixer::LoadSamples(SoundEvent& event) {
  // Taking the list out makes a second call do nothing, so an event that `Start` has loaded can
  // stay in the queue for `Update`.
  for (const std::string& file : std::exchange(event.spec.files, {})) {
    if (const Ref<SoundClip> clip = Assets::Load<SoundClip>(file)) {
      event.clips.push_back(clip);
    } else {
      LogError("The sound file \"{}\" of {} is missing", file, event.spec.path);
    }
  }
}

// Goes by the voices rather than by SDL: a channel stays taken until its voice is halted, even if
// the device has already played it out.
int Mixer::FreeChannel() const {
  for (int channel = 0; channel < kChannels; ++channel) {
    const auto uses_it = [&](const Ref<Voice>& voice) { return voice->channel == channel; };
    if (std::ranges::none_of(voices_, uses_it)) return channel;
  }
  return Voice::kNoChannel;
}

void Mixer::Start(const Ref<Voice>& voice) {
  Halt(*voice);
  SoundEvent& event = *voice->event;
  LoadSamples(event);
  // Taking turns, rather than drawing, keeps sound from disturbing the game's random sequence.
  voice->clip = event.clips.empty() ? nullptr : event.clips[event.starts % event.clips.size()];
  // Silent starts count as well. With three clips, starts 0, 1, 2 and 3 take clips 0, 1, 2 and 0.
  ++event.starts;
  voice->state = PlaybackState::Playing;
  voice->time = 0;
  voice->fade = 1;
  // A restarted voice may still be listed; a second entry would make its time run twice as fast.
  if (std::ranges::count(voices_, voice) == 0) voices_.push_back(voice);

  // Returning from here on only means silence, as the voice already counts as playing.
  if (!device_open_ || !voice->clip || !voice->clip->chunk) return;
  voice->channel = FreeChannel();
  if (voice->channel == Voice::kNoChannel) return;
  // Set before playing, or the first samples could sound at the volume the channel's last voice
  // left behind.
  ApplyLevels(*voice);
  Mix_PlayChannel(voice->channel, voice->clip->chunk.get(), event.spec.loop ? -1 : 0);
}

void Mixer::Halt(Voice& voice) {
  if (voice.channel != Voice::kNoChannel) Mix_HaltChannel(std::exchange(voice.channel, Voice::kNoChannel));
  voice.state = PlaybackState::Stopped;
}

Vec3 Mixer::Offset(const Voice& voice) const {
  if (voice.event->spec.range <= 0 || !listener || !listener->IsActiveAndEnabled()) return Vec3(0);
  const Transform& ears = listener->GetTransform();
  return ears.InverseTransformDirection(voice.position - ears.Position());
}

float Mixer::Gain(const Voice& voice) const {
  if (voice.state == PlaybackState::Stopped) return 0;
  const EventSpec& spec = voice.event->spec;
  float gain = voice.volume * voice.fade * spec.volume;
  for (const Fader* fader = voice.event->bus.Get(); fader; fader = fader->output.Get()) gain *= fader->level;
  // With a range of 20, the gain is full up to a distance of 10, half at 15 and zero at 20.
  if (spec.range > 0) gain *= 1 - InverseLerp(spec.range * kNearShare, spec.range, Length(Offset(voice)));
  return gain;
}

void Mixer::ApplyLevels(const Voice& voice) const {
  if (voice.channel == Voice::kNoChannel) return;
  const auto ear = [](float away) { return RoundToInt(255 * (1 - kPanDepth * Clamp01(away))); };
  const float side = Normalized(Offset(voice)).x;
  Mix_Volume(voice.channel, RoundToInt(Clamp01(Gain(voice)) * MIX_MAX_VOLUME));
  // For a sound straight to the right, `side` is 1: the left ear gets 255 * 0.4 = 102 and the
  // right one, clamped, stays at 255.
  Mix_SetPanning(voice.channel, ear(side), ear(-side));
}

void Mixer::Update(float real_seconds) {
  for (int i = 0; i < kEventsLoadedPerFrame && !unloaded_.empty(); ++i) {
    LoadSamples(*unloaded_.front());
    unloaded_.pop_front();
  }
  for (const Ref<Voice>& voice : voices_) {
    const EventSpec& spec = voice->event->spec;
    voice->time += real_seconds;
    if (voice->state == PlaybackState::Stopping) voice->fade -= real_seconds / spec.fade_out;
    const bool over = !spec.loop && (!voice->clip || voice->time >= voice->clip->length + kDeviceLatency);
    // A halted voice stays in the list until the loop is done, since erasing it here would upset
    // the iteration.
    if (over || voice->fade <= 0) Halt(*voice);
    ApplyLevels(*voice);
  }
  std::erase_if(voices_, [](const Ref<Voice>& voice) { return voice->state == PlaybackState::Stopped; });
}

}  // namespace tavu
