/*
 * Drives a chapter's story pictures with chosen counts and checks, at set moments, which pieces
 * are active, which animation plays and how often the callback ran. The fixture's Show picks a
 * chapter and passes two counts: stories up to the first stand at rest, those after it up to the
 * second are brought in over time. At then steps the clock, while Piece, Shown and Playing read
 * the chapter shown last. The last three tests look at the timed steps beneath: those of no time,
 * and their cancelling.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/skeleton_graphic.h"
#include "engine/core/text.h"
#include "engine/scene/scene_object.h"
#include "shell/time_watcher.h"
#include "tests/support/engine/frames.h"
#include "tests/support/ui/running_ui.h"
#include "ui/events.h"
#include "ui/features/campaign/story/story_clouds.h"
#include "ui/framework/ui_notify_mgr.h"

namespace tavu {
namespace {

/// The chapter cell's picture host with the sample's chapter pictures, and what it calls back.
class StoryPictures : public testing::Test {
 protected:
  void SetUp() override {
    StartUi();
    host = SceneObject::Create("Cell")->AddComponent<UIStoryChapterCloudsMgr>();
    host->root = SceneObject::Create("Pictures", Handle<SceneObject>(&host->Object()));
  }

  /// Shows chapter `number` with these counts of its four stories.
  void Show(int number, int server, int client) {
    // Init counts chapters from 0 and Picture from 1: Show(1, ...) calls Init(0), and its picture
    // is Picture(1).
    host->Init(number - 1);
    host->OnUpdate(server, client, 4, [this] { ++calls; });
  }
  Handle<SceneObject> Piece(std::string_view name) const { return host->Picture(host->chapterID())->FindChild(name); }
  bool Shown(std::string_view name) const { return Piece(name)->ActiveSelf(); }
  std::string Playing(std::string_view name) const {
    return std::string(Piece(name)->GetComponent<SkeletonGraphic>()->AnimationName(0));
  }
  /// Steps to so many seconds after the update.
  void At(float seconds) {
    // Show does not reset elapsed, so the times given to At run on through a test and must rise:
    // At(7) after At(4) steps 3 seconds, whatever was shown between.
    StepSeconds(seconds - elapsed);
    elapsed = seconds;
  }

  Handle<UIStoryChapterCloudsMgr> host;
  int calls = 0;
  float elapsed = 0;
};

TEST_F(StoryPictures, APicturePerStoryShowsTheRecordedAtRestAndBringsTheNewOnesInOneAfterAnother) {
  Show(1, 1, 3);
  EXPECT_TRUE(Shown("Story1"));
  EXPECT_EQ(Playing("Story1"), "qbrt1_1_idle");
  EXPECT_FALSE(Shown("Story2"));
  At(0.9F);
  EXPECT_FALSE(Shown("Story2"));
  EXPECT_EQ(calls, 0);
  At(1.2F);
  EXPECT_TRUE(Shown("Story2"));
  EXPECT_EQ(Playing("Story2"), "qbrt1_2_show");
  // Called as the first new story appears, and once for the whole update: the count is still 1
  // after story 3.
  EXPECT_EQ(calls, 1);
  At(1.7F);
  EXPECT_EQ(Playing("Story2"), "qbrt1_2_idle");
  EXPECT_EQ(Playing("Story3"), "qbrt1_3_show");
  EXPECT_FALSE(Shown("Story4"));
  At(4);
  EXPECT_EQ(Playing("Story3"), "qbrt1_3_idle");
  EXPECT_FALSE(Shown("Story4"));
  EXPECT_EQ(calls, 1);

  // Back to the chapter later: it is loaded once, and equal counts call nothing back.
  const Handle<SceneObject> picture = host->Picture(1);
  Show(2, 0, 0);
  EXPECT_FALSE(picture->ActiveSelf());
  Show(1, 3, 3);
  EXPECT_EQ(host->Picture(1), picture);
  EXPECT_TRUE(Shown("Story3"));
  At(7);
  EXPECT_EQ(calls, 1);
}

TEST_F(StoryPictures, AStoryBringsItsPiecesInAndTakesEarlierOnesAway) {
  // Story 2 brings piece 2 and takes piece 1; story 3 brings 3a and 3b.
  Show(2, 1, 3);
  EXPECT_TRUE(Shown("Piece1"));
  EXPECT_EQ(Playing("Piece1"), "qbrt2_1_idle");
  EXPECT_FALSE(Shown("Piece2"));
  At(1.2F);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(Shown("Piece2"));
  EXPECT_EQ(Playing("Piece2"), "qbrt2_2_show");
  // The old piece leaves while the new one enters: it stays active while its hide plays and is off
  // by 1.7.
  EXPECT_EQ(Playing("Piece1"), "qbrt2_1_hide");
  At(1.7F);
  EXPECT_FALSE(Shown("Piece1"));
  EXPECT_EQ(Playing("Piece2"), "qbrt2_2_idle");
  At(2.3F);
  EXPECT_TRUE(Shown("Piece3a"));
  EXPECT_TRUE(Shown("Piece3b"));
  EXPECT_FALSE(Shown("Piece4"));
}

TEST_F(StoryPictures, AReplayHidesTheBroughtInPiecesAndBringsThemInAgainAndTheEndDestroysThem) {
  Show(3, 4, 4);
  EXPECT_TRUE(Shown("Piece4"));
  host->PlayMovie();
  EXPECT_FALSE(Shown("Piece1"));
  EXPECT_FALSE(Shown("Piece4"));
  At(0.7F);
  EXPECT_TRUE(Shown("Piece1"));
  EXPECT_FALSE(Shown("Piece2"));
  At(3);
  EXPECT_TRUE(Shown("Piece4"));
  EXPECT_FALSE(Shown("Piece3"));  // Taken away by story 4.
  const Handle<SceneObject> piece = Piece("Piece4");
  host->OnEnd();
  StepFrames();
  EXPECT_FALSE(piece);
}

struct Playings : Tracked {
  void Heard(bool playing) { heard.push_back(playing); }
  std::vector<bool> heard;
};

TEST_F(StoryPictures, OneSkeletonPlaysTheNewStoriesInTurnAndSaysWhileItDoes) {
  Playings playings;
  // Registered before Show, as the first true is sent within Show itself, before any frame is
  // stepped.
  UINotifyMgr::Register(&playings, &Playings::Heard, Events::UIMapStoryPlayingAnim);
  Show(4, 2, 4);
  EXPECT_EQ(Playing("Picture"), "qbrt4_2_idle");
  EXPECT_EQ(playings.heard, std::vector{true});
  At(0.3F);
  EXPECT_EQ(Playing("Picture"), "qbrt4_3_show");
  At(0.8F);
  EXPECT_EQ(Playing("Picture"), "qbrt4_3_idle");
  // The same counts again leave the running stories alone.
  host->OnUpdate(2, 4, 4, [this] { ++calls; });
  At(1.8F);
  EXPECT_EQ(Playing("Picture"), "qbrt4_4_show");
  At(2.3F);
  EXPECT_EQ(Playing("Picture"), "qbrt4_4_idle");
  // Here the callback waits until the new stories are over, where chapters 1 and 2 call it as the
  // first one appears.
  EXPECT_EQ(calls, 0);
  At(3.4F);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(playings.heard, (std::vector{true, false}));

  // Only a chapter complete and recorded comes to rest in its replay's idle.
  host->StopAll();
  // Only two of the four stories are recorded, so the stop leaves the last story's idle.
  EXPECT_EQ(Playing("Picture"), "qbrt4_4_idle");
  Show(4, 4, 4);
  host->StopAll();
  EXPECT_EQ(Playing("Picture"), "qbrt4_9_idle");
  host->PlayMovie();
  At(3.6F);
  EXPECT_EQ(Playing("Picture"), "qbrt4_9_show");
  UINotifyMgr::Remove<bool>(&playings, &Playings::Heard);
}

TEST_F(StoryPictures, AStepOfNoTimeRunsAtTheNextFrame) {
  Show(1, 0, 0);
  const Handle<SceneObject> piece = Piece("Story1");
  SkeletonGraphic& graphic = *piece->GetComponent<SkeletonGraphic>();
  // Show(1, 0, 0) brought in no story, so the steps set here by hand are the ones that move this
  // piece.
  StorySkeleton::SetAnimation4StoryShow(graphic, 0, "qbrt1_1_show", false, 0, "qbrt1_1_idle", 0);
  StepFrames(3);
  EXPECT_TRUE(piece->ActiveSelf());
  EXPECT_EQ(graphic.AnimationName(0), "qbrt1_1_idle");
  StorySkeleton::SetAnimation4StoryShow4Hide(graphic, 0, "qbrt1_1_idle", false, 0, 0);
  StepFrames(3);
  EXPECT_FALSE(piece->ActiveSelf());
}

TEST_F(StoryPictures, ACancelStopsAStepWhoseTimeHasComeButWhichWaitsForItsFrame) {
  Show(1, 0, 0);
  const Handle<SceneObject> piece = Piece("Story1");
  SkeletonGraphic& graphic = *piece->GetComponent<SkeletonGraphic>();
  // Must match the key under which StorySkeleton queues the step: with another, ContainKey would
  // be false at once and the wait below would end before the step is due.
  const std::string show = "SetAnimation4Story_Delay" + ToText(piece->Id());
  // Due in the same frame and queued first: the timer runs one step a frame.
  TimeWatcher::Instance().AddWatcher("Ahead", 100, false, [] {}, true);
  StorySkeleton::SetAnimation4StoryShow(graphic, 0, "qbrt1_1_show", false, 0.1F, "qbrt1_1_idle", 0.5F);
  // A key gone while the piece is still inactive means that the timer has let go of the step but
  // not yet run it, which is the moment OnClearAll has to cover.
  ASSERT_TRUE(StepUntil([&] { return !TimeWatcher::Instance().ContainKey(show); }, 1));
  ASSERT_FALSE(piece->ActiveSelf());
  StorySkeleton::OnClearAll(graphic);
  StepSeconds(1);
  EXPECT_FALSE(piece->ActiveSelf());
}

TEST_F(StoryPictures, TheEndCancelsTheStepsOfAChapterTurnedAwayFromToo) {
  Show(3, 2, 4);  // Stories 3 and 4 take pieces 1 and 3 away.
  // Built before the next Show, because Piece looks in the chapter shown at the time of the call.
  const std::string hide = "SetAnimation4Story_Delay4Hide" + ToText(Piece("Piece1")->Id());
  At(0.2F);
  Show(1, 0, 0);
  ASSERT_TRUE(TimeWatcher::Instance().ContainKey(hide));  // Its stop leaves the hide to run.
  host->OnEnd();
  EXPECT_FALSE(TimeWatcher::Instance().ContainKey(hide));
}

}  // namespace
}  // namespace tavu
