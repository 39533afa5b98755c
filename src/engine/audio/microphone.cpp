#include "engine/audio/microphone.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace tavu::Microphone {
namespace {

struct Capture {
  std::mutex mutex;
  std::vector<float> buffer;
  int position = 0;  // Written by the device's thread.
  SDL_AudioDeviceID device = 0;
  StandIn standIn;
  bool standInRunning = false;
  double standInStart = 0;
  int sampleRate = 0;
};

Capture& Current() {
  static Capture capture;
  return capture;
}

void Receive(void* data, Uint8* stream, int bytes) {
  Capture& capture = *static_cast<Capture*>(data);
  const std::scoped_lock lock(capture.mutex);
  const int samples = bytes / static_cast<int>(sizeof(float));
  const int room = static_cast<int>(capture.buffer.size()) - capture.position;
  // A block of 4096 bytes is 1024 samples. With room for 600, the first 600 are taken and the rest
  // dropped; later blocks find no room and change nothing.
  const int taken = std::min(samples, room);
  if (taken > 0) SDL_memcpy(capture.buffer.data() + capture.position, stream, taken * sizeof(float));
  capture.position += std::max(taken, 0);
}

/// A stand-in hears as the frames' real time goes by.
void CatchUp(Capture& capture) {
  if (!capture.standInRunning) return;
  const int total = static_cast<int>(capture.buffer.size());
  // Half a second at a rate of 16000 makes 8000 samples due. Each index is asked for once, in
  // rising order, however rarely this is called.
  const double heard = (Time::PreciseRealNow() - capture.standInStart) * capture.sampleRate;
  const int until = static_cast<int>(std::min<double>(total, std::floor(heard)));
  for (; capture.position < until; ++capture.position) {
    capture.buffer[capture.position] = capture.standIn(capture.position);
  }
  if (capture.position >= total) capture.standInRunning = false;
}

// SDL counts each start of a subsystem, so it is started only if it isn't running yet.
bool DeviceReady() { return SDL_WasInit(SDL_INIT_AUDIO) != 0 || SDL_InitSubSystem(SDL_INIT_AUDIO) == 0; }

}  // namespace

void SetStandIn(StandIn hears) {
  Stop();
  Current().standIn = std::move(hears);
}

bool Available() {
  if (Current().standIn) return true;
  return DeviceReady() && SDL_GetNumAudioDevices(1) > 0;
}

bool Start(int seconds, int sample_rate) {
  Stop();
  Capture& capture = Current();
  if (!Available()) return false;
  // Allocated before the device opens, since `Receive` only fills the space that it finds. The
  // cast makes the product a `size_t`, so it isn't limited to the range of `int`.
  capture.buffer.assign(static_cast<std::size_t>(seconds) * sample_rate, 0.0f);
  capture.position = 0;
  capture.sampleRate = sample_rate;
  if (capture.standIn) {
    capture.standInRunning = true;
    capture.standInStart = Time::PreciseRealNow();
    return true;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = sample_rate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = 1024;
  wanted.callback = &Receive;
  wanted.userdata = &capture;
  // With no changes allowed, SDL converts whatever the hardware gives, so `Receive` can count on
  // mono floats.
  capture.device = SDL_OpenAudioDevice(nullptr, 1, &wanted, nullptr, 0);
  if (capture.device == 0) {
    LogWarning("The microphone doesn't open: {}", SDL_GetError());
    return false;
  }
  // SDL opens a device paused; nothing is captured before this.
  SDL_PauseAudioDevice(capture.device, 0);
  return true;
}

void Stop() {
  Capture& capture = Current();
  CatchUp(capture);
  capture.standInRunning = false;
  // The mutex must not be held here: closing waits for the device's thread, which may itself be
  // waiting for the mutex in `Receive`.
  if (capture.device != 0) SDL_CloseAudioDevice(std::exchange(capture.device, 0));
}

bool IsRecording() {
  Capture& capture = Current();
  CatchUp(capture);
  if (capture.standInRunning) return true;
  if (capture.device == 0) return false;
  const std::scoped_lock lock(capture.mutex);
  // A full buffer ends the recording for the caller, though the device stays open until `Stop`.
  return capture.position < static_cast<int>(capture.buffer.size());
}

int Position() {
  Capture& capture = Current();
  CatchUp(capture);
  const std::scoped_lock lock(capture.mutex);
  return capture.position;
}

std::vector<float> Samples() {
  Capture& capture = Current();
  CatchUp(capture);
  const std::scoped_lock lock(capture.mutex);
  // This copies the whole buffer under the lock. Samples from `Position` on are still the zeros
  // that `Start` put there.
  return capture.buffer;
}

}  // namespace tavu::Microphone
