/*
 * Plays events and raw samples while time advances by frames, and checks their state and audible
 * volume. Each test runs twice, with SDL's dummy driver and with a driver name that doesn't exist,
 * so timing and volume must come out the same without a device.
 */
#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/sound_clip.h"
#include "engine/engine.h"
#include "tests/support/engine/expected_error.h"
#include "tests/support/engine/frames.h"

namespace tavu {
namespace {

/// The parameter is the audio driver; the made-up one leaves the game without a device.
class AudioTest : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    // SDL reads this variable when it opens the audio, so it must be set before OpenDevice. The
    // bank then loads in the background, and the tests need its events, hence the wait below.
    setenv("SDL_AUDIODRIVER", GetParam(), true);
    RegisterEngine();
    Audio::OpenDevice();
    ASSERT_TRUE(Audio::LoadBank("Test Bank"));
    ASSERT_TRUE(StepUntil([] { return !Audio::IsAnyBankLoading(); }));
  }
  void TearDown() override { Audio::CloseDevice(); }
};
INSTANTIATE_TEST_SUITE_P(Drivers, AudioTest, testing::Values("dummy", "absent"));

TEST_P(AudioTest, AOneShotEndsAndALoopFadesOutWhenStopped) {
  SoundInstance hit = Audio::CreateInstance("event:/test/hit");
  SoundInstance music = Audio::CreateInstance("event:/test/music");
  hit.Start();
  music.Start();
  StepSeconds(0.4f);
  EXPECT_EQ(hit.State(), PlaybackState::Playing);
  StepSeconds(0.2f);
  EXPECT_EQ(hit.State(), PlaybackState::Stopped);
  EXPECT_EQ(music.State(), PlaybackState::Playing);

  music.Stop();
  StepSeconds(0.5f);
  EXPECT_EQ(music.State(), PlaybackState::Stopping);
  // The music plays at 0.8 and fades over one second, so half a second after Stop it is at 0.4;
  // the tolerance allows for the length of a frame.
  EXPECT_NEAR(music.AudibleVolume(), 0.4f, 0.03f);
  StepSeconds(0.6f);
  EXPECT_EQ(music.State(), PlaybackState::Stopped);
  music.Start();
  // Starting again returns to the full volume at once, with nothing left of the fade.
  EXPECT_FLOAT_EQ(music.AudibleVolume(), 0.8f);
}

TEST_P(AudioTest, FadersAndDistanceMultiply) {
  SceneObject::Create()->AddComponent<AudioListener>();
  Audio::SetFaderLevel("vca:/test", 0.5f);
  Audio::SetFaderLevel("bus:/test", 0.5f);
  SoundInstance hit = Audio::CreateInstance("event:/test/hit");
  hit.SetPosition({15, 0, 0});
  hit.Start();
  // The two faders give 0.5 * 0.5 = 0.25, and the distance of 15 from the listener halves that
  // again to 0.125.
  EXPECT_FLOAT_EQ(hit.AudibleVolume(), 0.125f);
}

TEST_P(AudioTest, ASourcePlaysSamplesForTheirLength) {
  const auto source = SceneObject::Create()->AddComponent<AudioSource>();
  // 8000 values in two channels are 4000 frames, which last half a second at 8000 a second; the
  // checks fall at 0.4 and 0.6.
  source->clip = SoundClip::FromSamples(std::vector<float>(8000), 2, 8000);
  source->Play();
  StepSeconds(0.4f);
  EXPECT_TRUE(source->IsPlaying());
  StepSeconds(0.2f);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_P(AudioTest, WhatIsUnknownOrMalformedIsHarmless) {
  // An unknown event yields an instance that can be started and stopped without effect, so callers
  // needn't check it first. Undecodable sound data throws, and a missing bank returns false and
  // reports an error.
  SoundInstance none = Audio::CreateInstance("event:/test/none");
  none.Start();
  none.Stop();
  EXPECT_FALSE(none.IsValid());
  EXPECT_THROW(SoundClip::Decode("not a sound"), std::runtime_error);
  const ExpectedError error("no sound bank");
  EXPECT_FALSE(Audio::LoadBank("No Bank"));
}

}  // namespace
}  // namespace tavu
