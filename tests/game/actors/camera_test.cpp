/*
 * Steps the battle camera and the lobby camera through time and checks where they end up. The
 * battle tests set a target, a game mode, touches or shakes on the shared camera manager and then
 * read the rig, the fog and the listener. The lobby tests drag and tilt a control built from two
 * bare objects, one that is moved and one that is turned. A separate test samples the noise
 * function by itself.
 */
#include "engine/render/camera.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/time.h"
#include "engine/gui/canvas.h"
#include "engine/gui/template.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/render/render_settings.h"
#include "game/actors/camera/camera_control.h"
#include "game/actors/camera/camera_manager.h"
#include "game/actors/camera/game_scene_manager.h"
#include "game/actors/camera/noise.h"
#include "game/modes/game_mode_base.h"
#include "tests/game/actors/field_fixture.h"

namespace tavu {
namespace {

class CameraTest : public FieldTest {
 protected:
  /// The point that the rig is aimed at.
  Vec3 Focus() const { return rig.GetTransform().Position() + rig.GetTransform().Forward() * rig.ToTargetDistance(); }

  // Must stay above the rig, whose initializer reads it.
  CameraManager& cameras = CameraManager::Instance();
  CameraCharacter& rig = *cameras.MainCamera();
};

TEST_F(CameraTest, SettlesOnAStandingTargetAndLeadsAMovingOne) {
  const Ref<Extra> runner = Spawn({3, 0, 4});
  cameras.Target = &runner->OwnerActor->Object();
  StepSeconds(2);
  EXPECT_THAT(Focus(), IsNear(Vec3(3, 0, 4), 0.1f));
  EXPECT_NEAR(cameras.audioListener->GetTransform().Position().z, 4, 0.01f);

  // With its movement switched off, the runner stays at x = 3 while its velocity still reads 5.
  // The focus must therefore move ahead by forwardStep on account of the velocity alone.
  runner->Movement()->SetEnabled(false);
  runner->Movement()->Velocity = {5, 0, 0};
  StepSeconds(2);
  EXPECT_THAT(Focus(), IsNear(Vec3(3 + cameras.NormalSetup.forwardStep, 0, 4), 0.1f));
}

TEST_F(CameraTest, ModesChooseThePresetAndSometimesTheTarget) {
  cameras.MazeCameraTarget = SceneObject::Create();
  cameras.SetupCameraByGameMode(GameModeType::MazeAdventure);
  EXPECT_EQ(cameras.Target, cameras.MazeCameraTarget);
  cameras.SetupCameraByGameMode(GameModeType::EliteFight);
  EXPECT_EQ(cameras.Target, ActorManager::Instance().GetBattleCameraTarget());
  cameras.SetupCameraByGameMode(GameModeType::WorldBoss);
  // Going to None must keep what the world boss preset has set, as the two checks below read it
  // afterwards.
  cameras.SetCurrentMode(CameraMode::None);
  EXPECT_EQ(cameras.hudCamera->field_of_view, cameras.WorldBossSetup.fov);
  EXPECT_EQ(rig.mainCamera->layer_cull_distances[Layers::Find("ClipNear")],
            cameras.WorldBossSetup.smallObjectClipDistance);
}

TEST_F(CameraTest, APinchMovesTheCameraAndTheFogOutExceptOnANarrowScreen) {
  GameSceneManager::Instance().SetFogDistance(20, 50);
  input::PressTouch(0, {0, 0});
  input::PressTouch(1, {600, 0});
  StepFrames();
  // The fingers close from 600 apart to 100, which moves the camera out as far as the preset
  // allows. The end of the fog starts at 50 and must move out by the same range as the camera.
  input::MoveTouch(1, {100, 0});
  StepSeconds(4);
  const float range = cameras.NormalSetup.distanceToTargetMax - cameras.NormalSetup.distanceToTarget;
  EXPECT_EQ(rig.ToTargetDistance(), cameras.NormalSetup.distanceToTargetMax);
  EXPECT_NEAR(RenderSettings::Current().fog_end, 50 + range, 0.01f);
  EXPECT_FALSE(GameSceneManager::Instance().UpdateFog);
  // The narrow screen takes effect without a frame in between, and replaces the distance that the
  // pinch had reached.
  screen::SetDeviceSize(720, 1560);
  EXPECT_EQ(rig.ToTargetDistance(), cameras.NormalSetup.distanceToTargetExtra);
}

TEST_F(CameraTest, ARebirthRisesUntilTheNextLevelArrives) {
  cameras.Teleport(SceneObject::Create());
  std::vector<TravelEffect> clouds;
  // Added after the teleport call, so an effect raised inside that call would not be counted. The
  // rebirth must then add exactly one.
  cameras.OnTravel.Add([&](TravelEffect effect) { clouds.push_back(effect); });
  StepFrames();
  rig.PlayRebirth();
  StepSeconds(1.05f);
  EXPECT_NEAR(Focus().y, cameras.NormalSetup.rebirthSpeed / 3, 2);
  EXPECT_THAT(clouds, testing::ElementsAre(TravelEffect::Rebirth));
}

TEST_F(CameraTest, OnlyAShakeOfAtLeastEqualPriorityCutsInAndOnlyTheLastEnds) {
  int ends = 0;
  cameras.OnShakeEnd.Add([&] { ++ends; });
  const Transform& eye = rig.mainCamera->GetTransform();
  StepFrames();
  cameras.Shaker()->PlayShake(SHAKEMODE::RANDOM_SHAKE, 5, 1, 1, 2);
  // A plain shake during the stronger one must not cut in: the eye is still moving a second later.
  cameras.ShakeCamera();
  StepSeconds(1);
  EXPECT_NE(eye.LocalPosition(), Vec3(0));
  // Has the same last argument, 2, as the running shake and so replaces it. A single end is
  // expected for the two, since the replaced shake must not report one.
  cameras.Shaker()->PlayShake(SHAKEMODE::PERIODIC_SHAKE, 0.2f, 10, 1, 2);
  StepSeconds(5);
  EXPECT_EQ(eye.LocalPosition(), Vec3(0));
  EXPECT_EQ(ends, 1);
}

TEST(Noise, IsSmoothAndFillsMuchOfItsRange) {
  // Start at the wrong ends, so that the first sample replaces both. The lowest of about 4000
  // samples must then lie between 0 and 0.25, and the highest between 0.75 and 1.
  float low = 1, high = 0;
  for (double x = -20; x < 20; x += 0.01) {
    const float value = Noise::GetNoise(x, 0, 0);
    EXPECT_NEAR(value, Noise::GetNoise(x + 0.01, 0, 0), 0.04f);
    low = std::min(low, value);
    high = std::max(high, value);
  }
  EXPECT_THAT(low, testing::FloatNear(0.125f, 0.125f));
  EXPECT_THAT(high, testing::FloatNear(0.875f, 0.125f));
}

class LobbyCamera : public FieldTest {
 protected:
  LobbyCamera() {
    control->moveCon = SceneObject::Create();
    control->rotateCon = SceneObject::Create();
    control->moveRange = {-8, 8};
  }
  float X() const { return control->moveCon->GetTransform().LocalPosition().x; }

  Handle<CameraControl> control = SceneObject::Create()->AddComponent<CameraControl>();
};

TEST_F(LobbyCamera, FollowsADragAtALimitedSpeedThenCoastsToItsBound) {
  input::PressTouch(0, {100, 0});
  StepFrames();
  input::MoveTouch(0, {500, 0});
  StepFrames();
  // The finger went 400 to the right, which would give 400 / 48, or about 8.3, without a limit.
  // The step is held to 120 / 48 = 2.5, and the town moves against the sign of the drag.
  EXPECT_FLOAT_EQ(X(), -120.0f / 48);
  input::ReleaseTouch(0, {500, 0});
  StepSeconds(2);
  EXPECT_EQ(X(), -8);
}

// A swipe that begins on a list which scrolls sideways moves the list alone; one that the interface doesn't take
// sideways moves the town.
TEST_F(LobbyCamera, LeavesAloneASwipeThatTheInterfaceTakes) {
  const Handle<gui::Canvas> canvas = gui::CreateScreenCanvas("Canvas");
  const struct {
    const char* markup;
    bool slides;
  } cases[] = {
      {R"(<ScrollView name="Row" size="720 100" horizontal="true" vertical="false">
            <Box anchor="top-left" size="2000 100"/></ScrollView>)",
       false},
      {R"(<ScrollView name="Row" size="720 100" horizontal="false" vertical="true">
            <Box anchor="top-left" size="720 900"/></ScrollView>)",
       true},
      {R"(<Button name="Row" size="720 100"/>)", true},
  };
  for (const auto& [markup, slides] : cases) {
    const Handle<SceneObject> row =
        Instantiate(gui::BuildTemplate(fmt::format("<Box>{}</Box>", markup)), &canvas->Object());
    const Vec2 start = row->FindInTree("Row")->GetComponent<gui::RectTransform>()->ScreenCenter();
    // The cases share one control, so what the last swipe moved is taken back first.
    control->moveCon->GetTransform().SetLocalPosition({0, 0, 0});
    input::PressTouch(0, start);
    StepFrames();
    input::MoveTouch(0, start + Vec2(100, 0));
    StepFrames();
    EXPECT_EQ(X() != 0, slides) << markup;
    input::ReleaseTouch(0, start + Vec2(100, 0));
    StepSeconds(1);
    // Checked again a second after the release, because a swipe that the interface took must not
    // start the coasting either.
    EXPECT_EQ(X() != 0, slides) << markup;
    // Removed at once, so that the next case's row doesn't share the canvas with this one.
    row->DestroyNow();
  }
}

TEST_F(LobbyCamera, LeansTheShortWayRound) {
  input::SetAcceleration({-1, 0, 0});
  StepSeconds(2);
  // The angle may be stored as 358 instead of -2. DeltaAngle folds both to -2, so a turn the long
  // way round would show as a different value on the way but not a false failure here.
  EXPECT_NEAR(DeltaAngle(0, control->rotateCon->GetTransform().LocalEulerAngles().y), -2, 0.05f);
}

}  // namespace
}  // namespace tavu
