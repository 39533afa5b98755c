#pragma once

#include <functional>
#include <vector>

/// The default microphone: one capture at a time of mono samples from -1 to 1 into a buffer of a fixed length, which
/// stops by itself when full. Main thread only.
namespace tavu::Microphone {

/// What a stand-in hears at each sample. It takes the device's place, on the frames' real time, until unset.
using StandIn = std::function<float(int sample)>;
void SetStandIn(StandIn hears);

bool Available();
/// Stops any capture first. False when there is no microphone or it can't start.
bool Start(int seconds, int sample_rate);
void Stop();
/// False once stopped, or when the buffer has run full.
bool IsRecording();
/// Samples captured so far.
int Position();
/// The whole buffer, silent past the position.
std::vector<float> Samples();

}  // namespace tavu::Microphone
