#include "tests/playtest/playtest.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/dispatcher.h"
#include "engine/core/log.h"
#include "engine/device/http.h"
#include "engine/engine.h"
#include "engine/gui/canvas.h"
#include "engine/platform/screen.h"
#include "shell/deployment.h"
#include "tests/playtest/commands.h"
#include "tests/playtest/driver.h"
#include "tests/playtest/error_watch.h"
#include "tests/playtest/picture.h"
#include "tests/playtest/script.h"
#include "tests/support/engine/expected_error.h"
#include "tests/support/engine/file_server.h"
#include "tests/support/engine/temp_data_folder.h"

namespace tavu::playtest {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

struct Failure {
  const char* script;
  const char* report;
  /// An error that the script logs on its way.
  const char* logged = nullptr;
};

class FailingScript : public testing::TestWithParam<Failure> {};

TEST_P(FailingScript, FailsAndSaysWhere) {
  const TempDataFolder folder;
  const files::Path script = folder.Path() / "a.play";
  ASSERT_TRUE(files::Write(script, GetParam().script));
  std::optional<ExpectedError> logged;
  if (GetParam().logged) logged.emplace(GetParam().logged);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(Play({.script = script}));
  EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr(GetParam().report));
}

INSTANTIATE_TEST_SUITE_P(
    Playtest, FailingScript,
    testing::Values(Failure{"ui\nfixture-panels\nopen PropSell Fixture_Sale\n"
                            "open CheckDialog UI_DialogBG_A_0\ntap PropSell 2",
                            "a.play:5: tap PropSell 2: its widget is covered by"},
                    Failure{"ui\nfixture-panels\nopen PropSell Fixture_Sale_Hidden\ntap PropSell 2",
                            "a.play:4: tap PropSell 2: its widget is hidden"},
                    Failure{"ui\nfixture-panels\nopen PropSell Fixture_Sale_Bare",
                            "a.play:3: open PropSell Fixture_Sale_Bare: unexpected error: "
                            "the template Fixture_Sale_Bare has no slot 7",
                            "has no slot 7"},
                    Failure{"ui\npractice-character\nsend NoSuchThing 1",
                            "a.play:3: send NoSuchThing 1: there is no such operation"},
                    Failure{"ui\npractice-character\ngm SetLevel 999",
                            "a.play:3: gm SetLevel 999: the server refused it with code"},
                    // The held press has the one finger.
                    Failure{"ui\nfixture-panels\nopen PropSell Fixture_Sale\ntap-across PropSell 2 tap PropSell 2",
                            "a.play:4: tap-across PropSell 2 tap PropSell 2: at \"tap PropSell 2\": a press is held"},
                    Failure{"ui\nwait-event elite_fight_over 1",
                            "a.play:2: wait-event elite_fight_over 1: elite_fight_over carries int, and only"},
                    Failure{"# note\n\njump 3", "a.play:3: jump 3: no such command"},
                    Failure{"wait 1 2", "a.play:1: wait 1 2: usage: wait SECONDS"},
                    // A bracket's words may be left out together: the colour is read, not the usage refused; but
                    // a point is all of its words or none.
                    Failure{"scene Showcase\nexpect-world-colour Dragon mauve",
                            "a.play:2: expect-world-colour Dragon mauve: 'mauve' is none of"},
                    Failure{"scene Showcase\nexpect-world-colour Dragon red 1 2 3 4",
                            "usage: expect-world-colour OBJECT COLOUR [X Y Z]"},
                    Failure{"scene Showcase\nexpect-world-colour Dragon red 1",
                            "a.play:2: expect-world-colour Dragon red 1: usage: expect-world-colour"},
                    Failure{"scene Showcase\nexpect-world-colour Dragon red 1 2",
                            "usage: expect-world-colour OBJECT COLOUR [X Y Z]"},
                    Failure{"scene Showcase\nwait soon", "a.play:2: wait soon: 'soon' is not"},
                    Failure{"scene Showcase\nrelaunch\nscene Showcase\nwait soon",
                            "a.play:4: wait soon: 'soon' is not"},
                    Failure{"scene Showcase\nwait-object Dragon 0.1", "in vain for Dragon"},
                    // The panel's opening clip is still playing.
                    Failure{"ui\nfixture-panels\nopen PropSell Fixture_Sale\nwait-settled 0.01",
                            "a.play:4: wait-settled 0.01: after 0.01 s still moving: the PropSell panel"},
                    // The hub lets go of a closed panel at once, but it is on the screen until its fade is done.
                    Failure{"ui\nfixture-panels\nopen PropSell Fixture_Sale\nwait-panel PropSell\nclose PropSell\n"
                            "wait-gone PropSell 0.01",
                            "a.play:6: wait-gone PropSell 0.01: waited 0.01 s in vain for PropSell to go"},
                    Failure{"ui\nfixture-panels\nopen PropSell Fixture_Sale\nwait-panel PropSell\nclose PropSell\n"
                            "wait-settled 0.01",
                            "a.play:6: wait-settled 0.01: after 0.01 s still moving: the PropSell panel fading"},
                    // A clip that waits its turn past the panel's opening, as a list's later item's does.
                    Failure{"ui\nfixture-panels\nopen PropSell Fixture_Sale_Late\nwait-settled 0.4",
                            "a.play:4: wait-settled 0.4: after 0.4 s still moving: the clip of Fixture_Sale_Late"},
                    // Passing notices close by themselves after seconds.
                    Failure{"ui\npractice-character\nsample lines\nwait-settled 1",
                            "a.play:4: wait-settled 1: after 1 s still moving: the tip Tip_ValsChange"},
                    Failure{"ui\npractice-character\nsample hud\nwait-settled 1",
                            "a.play:4: wait-settled 1: after 1 s still moving: the board's line \"The arena is open\""},
                    Failure{"clock 2025-06-04T11:59",
                            "a.play:1: clock 2025-06-04T11:59: the clock only goes forward, and it is 2025-06-04 12"},
                    Failure{"clock noon", "a.play:1: clock noon: give a date and time"},
                    // A run after a relaunch starts an hour after the one before, on the calendar as it was moved.
                    Failure{"clock 2025-06-05T06:00\nrelaunch\nclock 2025-06-05T06:59",
                            "a.play:3: clock 2025-06-05T06:59: the clock only goes forward, and it is 2025-06-05 07"},
                    Failure{"expect-error out of  mana", "line 1 announced never came: out of  mana"},
                    // A cell that isn't there hides nothing.
                    Failure{"ui\nfixture-panels\nopen BagMain Fixture_Stall\nexpect-hidden BagMain 3 7",
                            "a.play:4: expect-hidden BagMain 3 7: the list has no such cell"},
                    // A gap names what isn't there: a window gone while the line waited, or one slot of the two.
                    Failure{"ui\nfixture-panels\nopen PropSell Fixture_Sale\nwait-panel PropSell\nclose PropSell\n"
                            "wait-gone PropSell\nexpect-gap PropSell 8 7 0",
                            "a.play:7: expect-gap PropSell 8 7 0: the panel is not shown"},
                    Failure{"ui\nfixture-panels\nopen PropSell Fixture_Sale\nwait-panel PropSell\n"
                            "expect-gap PropSell 8 3 0",
                            "a.play:5: expect-gap PropSell 8 3 0: slot 3 is hidden"},
                    Failure{"scene Showcase\nshot picture", "a.play:2: shot picture: a shot is a PNG"},
                    // A passing tip is seen through its fade, over a backdrop that lies under it wherever it stands.
                    Failure{"ui\nfixture-panels\nopen PropSell Fixture_Sale_Backdrop\nwait-panel PropSell\n"
                            "sample strips\nexpect-clear Tip_StrsChange PropSell",
                            "a.play:6: expect-clear Tip_StrsChange PropSell: root of PropSell lies under slot 3 of "
                            "Tip_StrsChange"},
                    // The board's line stands nearer than asked to the button, and the failure says how near.
                    Failure{"ui\nfixture-panels\npractice-character\nopen PropSell Fixture_Sale\nwait-panel PropSell\n"
                            "sample hud\nexpect-apart NoticeBoard Btn_Sell 2000",
                            "a.play:7: expect-apart NoticeBoard Btn_Sell 2000: Line of NoticeBoard stands at"},
                    Failure{"ui\nfixture-panels\npractice-character\nsample hud\nexpect-apart NoticeBoard Btn_Sell 1",
                            "a.play:5: expect-apart NoticeBoard Btn_Sell 1: no shown object named Btn_Sell draws"},
                    // The tab chosen is named, and a widget that is no group of tabs has none.
                    Failure{"ui\nfixture-panels\nopen BagMain Fixture_Stall\nwait-panel BagMain\ntap BagMain 2 1\n"
                            "expect-tab BagMain 2 0",
                            "a.play:6: expect-tab BagMain 2 0: it has chosen 1 (Gear)"},
                    Failure{"ui\nfixture-panels\nopen BagMain Fixture_Stall\nwait-panel BagMain\n"
                            "expect-tab BagMain 3 0",
                            "a.play:5: expect-tab BagMain 3 0: the event is no group of tabs"},
                    // A player taps again after a refusal, but not for ever.
                    Failure{"faulty-link 1000000 drop\nnext-fault GetCharacters refuse\n"
                            "next-fault GetCharacters refuse\nnext-fault GetCharacters refuse\n"
                            "next-fault GetCharacters refuse\nnext-fault GetCharacters refuse\nnew-character",
                            "a.play:7: new-character: 5 taps of \"tap LoginMain 1\" left LoginMain as it was"},
                    // A request that the link lost and the game didn't send again is named.
                    Failure{"faulty-link 1000000 drop\nui\npractice-character\nnext-fault SyncAttrib drop\n"
                            "expect-error SyncAttrib failed\nsend SyncAttrib 100",
                            "a.play:6: send SyncAttrib 100: its reply was lost (lost on the link and not sent again: "
                            "SyncAttrib (drop))",
                            "SyncAttrib failed"},
                    // A mended link spares the set-up lines, and the faults come back at their odds.
                    Failure{"faulty-link 1 500\nmend-link\nui\npractice-character\ngm SetLevel 10\nbreak-link\n"
                            "send SyncAttrib 100",
                            "a.play:7: send SyncAttrib 100: ", "SyncAttrib failed"},
                    // Bars mark the edges of the labels whose texts a slot joins.
                    Failure{"ui\nfixture-panels\nopen PropSell Fixture_Sale\nexpect-text PropSell * |stock|9|",
                            "|stock|9|: it reads \"|Elixir|In stock|9|0|Sell|Sell|\""}));

TEST(Playtest, ABarMarksTheEdgeOfOneOfTheTextsThatASlotJoins) {
  const TempDataFolder folder;
  const files::Path script = folder.Path() / "a.play";
  ASSERT_TRUE(files::Write(script,
                           "ui\nfixture-panels\nopen PropSell Fixture_Sale\n"
                           "expect-text PropSell * \"|Elixir|In stock|\nexpect-text PropSell * |In stock|9|\n"
                           "expect-text PropSell * Elixir In stock 9"));
  EXPECT_TRUE(Play({.script = script}));
}

TEST(Playtest, TheTabTappedIsTheOneChosen) {
  const TempDataFolder folder;
  const files::Path script = folder.Path() / "a.play";
  ASSERT_TRUE(files::Write(script,
                           "ui\nfixture-panels\nopen BagMain Fixture_Stall\nwait-panel BagMain\n"
                           "tap BagMain 2 2\nexpect-tab BagMain 2 2"));
  EXPECT_TRUE(Play({.script = script}));
}

// A looping clip is waited for once through, as it never ends.
TEST(Playtest, ALoopingClipSettlesOnceThrough) {
  const TempDataFolder folder;
  const files::Path script = folder.Path() / "a.play";
  ASSERT_TRUE(files::Write(script, "ui\nfixture-panels\nopen PropSell Fixture_Sale_Late\nwait-settled 3"));
  EXPECT_TRUE(Play({.script = script}));
}

// A frame doesn't step on while a worker still owes it a result, and fails the run once the driver's patience is out.
TEST(Playtest, AFrameThatAWorkerOwesTooLongFails) {
  const TempDataFolder folder;
  ErrorWatch errors;
  Driver driver({}, errors);
  driver.workPatience = std::chrono::milliseconds(10);
  std::atomic<bool> done = false;
  Dispatcher::RunOnWorker([&done] {
    while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  EXPECT_THAT([&] { driver.RunFrames(); },
              ThrowsMessage<std::runtime_error>(HasSubstr("a worker's result was still owed after 0.01 s")));
  done = true;
  ASSERT_TRUE(Dispatcher::WaitForPendingWork(std::chrono::seconds(30)));
  EXPECT_NO_THROW(driver.RunFrames());
}

// A faulty link's stalled request costs a frame no real time, while a reply slower than any fixed patience is still
// heard in the frame after it was asked for, so that a seed takes one road however loaded the machine is.
TEST(Playtest, UnderAFaultyLinkAFrameWaitsForASlowReplyAndNotForAStalledOne) {
  FileServer server;
  server.Put("slow", "late");
  server.Delay("slow", std::chrono::milliseconds(2500));
  const TempDataFolder folder;
  ErrorWatch errors;
  Driver driver({.entry_url = server.Url()}, errors);
  const CommandTable commands = AllCommands();
  for (const Step& step : ParseScript("faulty-link 0 stall\nnext-fault stalled stall")) {
    commands.Find(step).run(driver, step);
  }
  const std::string link = Deployment::Current().distribution.entryUrlOverride;
  const HttpRequest stalled = HttpRequest::Get(link + "stalled");
  const auto started = std::chrono::steady_clock::now();
  driver.RunFrames();
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
  HttpRequest slow = HttpRequest::Get(link + "slow");
  driver.RunFrames();
  ASSERT_TRUE(slow.IsDone());
  EXPECT_EQ(slow.Body(), "late");
  EXPECT_FALSE(stalled.IsDone());
}

struct Layout {
  const char* script;
  /// What the run prints, and whether it fails.
  std::vector<const char*> found;
  bool fails;
};

class LayoutCheck : public testing::TestWithParam<Layout> {};

TEST_P(LayoutCheck, NamesPanelSlotAndKind) {
  const TempDataFolder folder;
  const files::Path script = folder.Path() / "crowded.play";
  ASSERT_TRUE(files::Write(script, GetParam().script));
  testing::internal::CaptureStderr();
  EXPECT_EQ(Play({.script = script, .layout = "fail"}), !GetParam().fails);
  const std::string printed = testing::internal::GetCapturedStderr();
  for (const char* found : GetParam().found) EXPECT_THAT(printed, HasSubstr(found));
  if (GetParam().found.empty()) EXPECT_THAT(printed, testing::Not(HasSubstr("layout:")));
}

INSTANTIATE_TEST_SUITE_P(
    Playtest, LayoutCheck,
    testing::Values(
        Layout{"ui\nfixture-panels\nopen PropSell Fixture_Sale_Crowded\nwait 1\nwait 1",
               {"layout: crowded: PropSell (Fixture_Sale_Crowded): slot 7: overlap: over PropSell "
                "Window/Body/Buttons/Btn_Sell/Label \"Sell\" "
                "(first after 4: wait 1)",
                "PropSell (Fixture_Sale_Crowded): Window/Body/Row/Class: cut: \"Warrior\" needs more than its box of "
                "40 x 30",
                "PropSell (Fixture_Sale_Crowded): Window/Body/Row/Note: placeholder: a placeholder \"%num%\"",
                "the layout check found 3 faults"},
               true},
        // A line that fails still leaves the findings of the lines before it printed.
        Layout{"ui\nfixture-panels\nopen PropSell Fixture_Sale_Crowded\nwait 1\nwait 1\nwait-gone PropSell 0.01",
               {"PropSell (Fixture_Sale_Crowded): Window/Body/Row/Class: cut: \"Warrior\" needs more than its box of "
                "40 x 30 (first after 4: wait 1)",
                "crowded.play:6: wait-gone PropSell 0.01: waited 0.01 s in vain"},
               true},
        // The screen a journey ends on, which no line follows, is looked at once it rests.
        Layout{"ui\nfixture-panels\nopen PropSell Fixture_Sale_Crowded",
               {"PropSell (Fixture_Sale_Crowded): Window/Body/Row/Class: cut: \"Warrior\" needs more than its box of "
                "40 x 30 (first after the end)",
                "the layout check found 3 faults"},
               true},
        // Sound screens: a page with tabs, a field, a price and a scrolled list of cells with counts; a dialog over it.
        Layout{"ui\nfixture-panels\nopen BagMain Fixture_Stall\nwait-panel BagMain\ntap BagMain 2 1\nscroll BagMain 4 "
               "400\n"
               "tap BagMain 4\nwait-panel PropSell\ntap PropSell 5",
               {},
               false}));

// A device of a shape that 720 across doesn't keep exactly, so its canvas is narrower in units than the game's.
TEST(Playtest, AFullSizePictureHasTheDevicesPixelsAndLeavesTheGameAtItsOwn) {
  RegisterEngine();
  screen::SetDeviceSize(1281, 720);
  screen::SetResolution(720, 404);
  const Handle<gui::Canvas> canvas = gui::CreateScreenCanvas("Screen", 0);
  canvas->GetComponent<gui::CanvasScaler>()->screen_match_mode = gui::ScreenMatchMode::Expand;
  canvas->FitToScreen();
  const Vec2 units = canvas->GetRect().Size();
  const Bitmap full = ScreenPicture(true);
  EXPECT_EQ(glm::ivec2(full.width, full.height), glm::ivec2(1281, 720));
  EXPECT_EQ(screen::Size(), Vec2(720, 404));
  EXPECT_EQ(canvas->GetRect().Size(), units);
  const Bitmap rendered = ScreenPicture(false);
  EXPECT_EQ(glm::ivec2(rendered.width, rendered.height), glm::ivec2(720, 404));
}

TEST(Playtest, OnlyAnnouncedErrorsPass) {
  const ExpectedError logged("out of");
  ErrorWatch errors;
  errors.Announce(LogSeverity::Error, "mana", 1);
  LogError("out of mana");
  EXPECT_NO_THROW(errors.Check());
  EXPECT_NO_THROW(errors.CheckAllCame());
  LogError("out of gold");
  EXPECT_THAT([&] { errors.Check(); }, ThrowsMessage<std::runtime_error>(HasSubstr("out of gold")));
}

// A warning fails the run as an error does, unless announced as a warning; an announced one must come.
TEST(Playtest, OnlyAnnouncedWarningsPass) {
  ErrorWatch errors;
  errors.Announce(LogSeverity::Warning, "Mana", 1);
  errors.Announce(LogSeverity::Warning, "stale", 2);
  LogWarning("out of mana");
  EXPECT_NO_THROW(errors.Check());
  EXPECT_THAT([&] { errors.CheckAllCame(); },
              ThrowsMessage<std::runtime_error>(HasSubstr("the warning that line 2 announced never came: stale")));
  LogWarning("out of gold");
  EXPECT_THAT([&] { errors.Check(); }, ThrowsMessage<std::runtime_error>(HasSubstr("unexpected warning: out of gold")));

  ErrorWatch levels;
  levels.Announce(LogSeverity::Warning, "mana", 1);
  const ExpectedError logged("out of mana");
  LogError("out of mana");
  EXPECT_THAT([&] { levels.Check(); }, ThrowsMessage<std::runtime_error>(HasSubstr("unexpected error: out of mana")));
}

}  // namespace
}  // namespace tavu::playtest
