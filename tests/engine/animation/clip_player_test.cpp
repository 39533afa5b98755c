/*
 * Plays small clips on one object in steps of a quarter second and compares the resulting
 * transform or alpha with values worked out by hand. The player's tests cover wrap modes, layers,
 * sampling without a frame and posing again after outside changes. A SkeletonGraphic then runs the
 * same clip set on numbered tracks.
 */
#include "engine/animation/clip_player.h"

#include <gmock/gmock.h>

#include <cmath>

#include "engine/animation/animation_files.h"
#include "engine/animation/skeleton_graphic.h"
#include "engine/assets/assets.h"
#include "engine/engine.h"
#include "engine/gui/group.h"
#include "tests/support/engine/expected_error.h"
#include "tests/support/engine/frames.h"

namespace tavu {
namespace {

class ClipTest : public testing::Test {
 protected:
  ClipTest() { RegisterEngine(); }

  Handle<ClipPlayer> AddPlayer() {
    const auto player = object_->AddComponent<ClipPlayer>();
    for (const auto& clip : clips_->clips) player->AddClip(clip);
    return player;
  }
  // The argument counts frames, each a quarter of a second long, so Step(5) is 1.25 seconds.
  static void Step(int quarter_seconds) { StepFrames(quarter_seconds, 0.25f); }
  float X() const { return object_->GetTransform().LocalPosition().x; }

  Handle<SceneObject> object_ = SceneObject::Create();
  // Slide covers 8 units in one second, so its x is eight times its time. Far stands still at 20,
  // which makes the share of each clip in a blend easy to read from x.
  Ref<ClipSet> clips_ = ReadClipSet({"", "", R"(<Clips>
    <Clip name="slide"><Position keys="0: 0; 1: 8 0 0"/></Clip>
    <Clip name="far" wrap="loop"><Position keys="0: 20 0 0; 1: 20 0 0"/></Clip>
    <Clip name="fade"><GroupAlpha keys="0: 1; 1: 0"/></Clip>
  </Clips>)"});
};

TEST_F(ClipTest, WrapModesAndDirections) {
  // Each row runs 1.25 seconds of a one-second clip. Once and Hold stop at the end, but only Hold
  // still counts as playing. PingPong has come back to 0.75, x 6; Loop has wrapped to 0.25, x 2;
  // backwards from 1 it wraps to 0.75, x 6.
  const struct {
    WrapMode wrap;
    float start, speed, x;
    bool playing;
  } cases[] = {
      {WrapMode::Once, 0, 1, 8, false},    {WrapMode::Once, 1, -1, 0, false}, {WrapMode::Hold, 0, 1, 8, true},
      {WrapMode::PingPong, 0, 1, 6, true}, {WrapMode::Loop, 0, 1, 2, true},   {WrapMode::Loop, 1, -1, 6, true},
  };
  const auto player = AddPlayer();
  ClipState& state = *player->State("slide");
  for (const auto& row : cases) {
    state.wrap = row.wrap;
    state.time = row.start;
    state.speed = row.speed;
    player->Play("slide");
    Step(5);
    EXPECT_FLOAT_EQ(X(), row.x) << EnumName(row.wrap);
    EXPECT_EQ(player->IsPlaying(), row.playing) << EnumName(row.wrap);
  }
}

TEST_F(ClipTest, SamplesOnceOnAnInactiveObject) {
  object_->SetActive(false);
  const auto player = AddPlayer();
  ClipState& state = *player->State("fade");
  // Nothing has been played, so weight and enabled are set by hand for the state to count. Sample
  // poses at once, without a frame: at 0.75 the alpha is 0.25. The test adds no CanvasGroup
  // itself; it appears through the clip.
  state.time = 0.75f;
  state.weight = 1;
  state.enabled = true;
  player->Sample();
  EXPECT_FLOAT_EQ(object_->GetComponent<gui::CanvasGroup>()->Alpha(), 0.25f);
}

TEST_F(ClipTest, ACrossFadeReplacesOnlyItsOwnLayer) {
  const auto player = AddPlayer();
  player->State("fade")->layer = 1;
  player->Play("fade");
  player->Play("far");
  // After a quarter second the fade is half done: slide is at 2 and far at 20, so x is 11. After
  // half a second only slide is left, at 4. Fade is on layer 1 and plays on untouched.
  player->CrossFade("slide", 0.5f);
  Step(1);
  EXPECT_FLOAT_EQ(X(), 11);
  Step(1);
  EXPECT_FLOAT_EQ(X(), 4);
  EXPECT_FALSE(player->IsPlaying("far"));
  EXPECT_TRUE(player->IsPlaying("fade"));
}

TEST_F(ClipTest, ASkeletonReportsEachEndOnceAndKeepsItsSetupPose) {
  // Set before the skeleton is added, so that -3 is the setup pose it has to return to.
  object_->GetTransform().SetLocalPosition({-3, 0, 0});
  const auto skeleton = object_->AddComponent<SkeletonGraphic>();
  skeleton->animations = clips_;
  std::vector<int> completed;
  skeleton->OnComplete.Add([&](int track) {
    completed.push_back(track);
    // Starts a track from inside the callback. Slide ends after one second, and the loop on track
    // 2 then completes at two and three seconds, which gives 1, 2, 2 over twelve steps. Track 2
    // also overrides track 1, so x is 20 and not 8.
    if (track == 1) skeleton->SetAnimation(2, "far", true);
  });
  skeleton->SetAnimation(1, "slide", false);
  Step(12);
  EXPECT_THAT(completed, testing::ElementsAre(1, 2, 2));
  EXPECT_FLOAT_EQ(X(), 20);

  skeleton->ClearTracks();
  skeleton->SetToSetupPose();
  // The extra step shows that no cleared track writes its pose over the setup pose again.
  Step(1);
  EXPECT_FLOAT_EQ(X(), -3);

  const ExpectedError error("no animation \"dance\"");
  EXPECT_FALSE(skeleton->SetAnimation(0, "dance", false));
}

TEST_F(ClipTest, WhatElseChangesUnderAStillClipIsPosedAgain) {
  const auto player = object_->AddComponent<ClipPlayer>();
  // Both keys of each channel are equal, so the pose never changes from frame to frame. A player
  // that skipped writing on that ground alone would miss the outside changes below.
  player->AddClip(ReadClip({"", "still", R"(<Clip wrap="loop">
    <Rotation keys="0: 0 0.6 0 0.8; 1: 0 0.6 0 0.8"/><Scale keys="0: 0 2 2; 1: 0 2 2"/></Clip>)"}));
  player->Play("still");
  Step(2);
  Transform& transform = object_->GetTransform();
  const Quat posed = transform.LocalRotation();
  const struct {
    const char* change;
    void (*apply)(Transform& transform);
  } cases[] = {
      {"turned", [](Transform& transform) { transform.SetLocalRotation(Quat(1, 0, 0, 0)); }},
      {"scaled", [](Transform& transform) { transform.SetLocalScale(Vec3(1)); }},
      {"given a zero of the other sign", [](Transform& transform) { transform.SetLocalScale({-0.0f, 2, 2}); }},
  };
  for (const auto& row : cases) {
    row.apply(transform);
    Step(1);
    EXPECT_EQ(transform.LocalRotation(), posed) << row.change;
    EXPECT_EQ(transform.LocalScale(), Vec3(0, 2, 2)) << row.change;
    // Zero and negative zero compare equal, so the check above can't tell whether the sign was
    // restored.
    EXPECT_FALSE(std::signbit(transform.LocalScale().x)) << row.change;
  }
}

TEST_F(ClipTest, MalformedKeysAreRefused) {
  // In turn: two numbers where a scale takes one or three, times that run backwards, a key without
  // a time, no keys at all, and an unknown channel.
  for (const std::string channel : {"<Scale keys='0: 1 2'/>", "<Scale keys='1: 1; 0: 2'/>", "<Scale keys='1'/>",
                                    "<Scale/>", "<Wobble keys='0: 1'/>"}) {
    EXPECT_THROW(ReadClip({"", "", "<Clip>" + channel + "</Clip>"}), ContentError) << channel;
  }
}

}  // namespace
}  // namespace tavu
