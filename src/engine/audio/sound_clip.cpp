/*
 * Turns sound files and raw samples into clips in the open device's format and works out their
 * length in seconds. Both ways first ask SDL_mixer for that format; without a device they leave
 * the chunk null and give the length where they can.
 */
#include "engine/audio/sound_clip.h"

#include <SDL_mixer.h>

#include <stdexcept>

namespace tavu {
namespace {

// `open` must stay the last member: its initializer writes the other three, which would be reset
// if they were initialized after it.
struct DeviceFormat {
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  bool open = Mix_QuerySpec(&rate, &format, &channels) != 0;
};

// 176400 bytes of 16-bit stereo at 44100 Hz make 176400 / (2 * 2 * 44100) = 1 second.
float Seconds(Uint32 bytes, Uint16 format, int channels, int rate) {
  return static_cast<float>(bytes) / (SDL_AUDIO_BITSIZE(format) / 8 * channels * rate);
}

SDL_RWops* Open(std::string_view bytes) { return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())); }

float MeasureWav(std::string_view bytes) {
  SDL_AudioSpec spec;
  Uint8* samples = nullptr;
  Uint32 size = 0;
  // SDL doesn't close the stream on every failure.
  const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> stream(Open(bytes), SDL_RWclose);
  if (!SDL_LoadWAV_RW(stream.get(), false, &spec, &samples, &size)) throw std::runtime_error(SDL_GetError());
  SDL_FreeWAV(samples);
  return Seconds(size, spec.format, spec.channels, spec.freq);
}

}  // namespace

Ref<SoundClip> SoundClip::Decode(std::string_view bytes) {
  const auto clip = MakeRef<SoundClip>();
  const DeviceFormat device;
  if (!device.open) {
    if (!bytes.starts_with("OggS")) clip->length = MeasureWav(bytes);
    return clip;
  }
  Mix_Chunk* chunk = Mix_LoadWAV_RW(Open(bytes), true);
  if (!chunk) throw std::runtime_error(Mix_GetError());
  clip->chunk.reset(chunk, Mix_FreeChunk);
  // The chunk is already converted, so its byte count is measured by the device's format, not the
  // file's.
  clip->length = Seconds(chunk->alen, device.format, device.channels, device.rate);
  return clip;
}

Ref<SoundClip> SoundClip::FromSamples(std::span<const float> samples, int channels, int sample_rate) {
  const auto clip = MakeRef<SoundClip>();
  if (samples.empty() || channels <= 0 || sample_rate <= 0) return clip;
  const int size = static_cast<int>(samples.size_bytes());
  clip->length = Seconds(size, AUDIO_F32SYS, channels, sample_rate);

  const DeviceFormat device;
  if (!device.open) return clip;
  const std::unique_ptr<SDL_AudioStream, void (*)(SDL_AudioStream*)> stream(
      SDL_NewAudioStream(AUDIO_F32SYS, channels, sample_rate, device.format, device.channels, device.rate),
      SDL_FreeAudioStream);
  if (!stream || SDL_AudioStreamPut(stream.get(), samples.data(), size) != 0) return clip;
  // Without the flush, the stream could hold back the last samples for resampling and the clip
  // would lose its tail.
  SDL_AudioStreamFlush(stream.get());
  const auto converted = std::make_shared<std::vector<Uint8>>(SDL_AudioStreamAvailable(stream.get()));
  SDL_AudioStreamGet(stream.get(), converted->data(), static_cast<int>(converted->size()));
  // The chunk only borrows its bytes, so its deleter holds them.
  clip->chunk.reset(Mix_QuickLoad_RAW(converted->data(), converted->size()),
                    [converted](Mix_Chunk* chunk) { Mix_FreeChunk(chunk); });
  return clip;
}

}  // namespace tavu
