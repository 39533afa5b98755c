/*
 * Feeds the error display, the frame rate meter and the protocol profile with chosen input and
 * checks their text and figures. The meter and the profile keep results in static members, so
 * values carry over from one step to the next and the order of the calls matters. One test goes
 * through the hook that RegisterMeters sets for the account statistics.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/account/account.h"
#include "tests/support/engine/frames.h"
#include "tests/support/ui/running_ui.h"
#include "tools/meters/error_display.h"
#include "tools/meters/fps_display.h"
#include "tools/meters/meters.h"
#include "tools/meters/protocol_profile.h"

namespace tavu {
namespace {

using Type = ErrorDisplay::LogType;

// Log and Warning leave no text. An Error is kept by its message alone, so the "at x" passed with
// it doesn't appear.
TEST(ErrorDisplay, CollectsTheChosenKindsAndDropsEverythingPastTenThousandCharacters) {
  ErrorDisplay display;
  display.HandleLog("plain", "", Type::Log);
  display.HandleLog("warned", "", Type::Warning);
  display.HandleLog("failed", "at x", Type::Error);
  display.HandleLog("asserted", "", Type::Assert);
  display.HandleLog("thrown", "", Type::Exception);
  EXPECT_EQ(display.Text(), "failed\nasserted\nthrown\n");

  ErrorDisplay full;
  // The line break added after the message brings the text to exactly the limit, which is still
  // kept.
  full.HandleLog(std::string(ErrorDisplay::kMostCharacters - 1, 'x'), "", Type::Error);
  EXPECT_EQ(full.Text().size(), ErrorDisplay::kMostCharacters);
  full.HandleLog("ignored", "", Type::Log);
  EXPECT_EQ(full.Text().size(), ErrorDisplay::kMostCharacters) << "a kind left out still checks the length";
  // An empty message still adds its line break. That makes one character too many, and the old
  // text goes together with the new.
  full.HandleLog("", "", Type::Error);
  EXPECT_EQ(full.Text(), "");
}

TEST(FPSDisplay, SmoothsTheFrameTimeByATenthAFrame) {
  FPSDisplay meter;
  meter.Step(0);
  EXPECT_EQ(FPSDisplay::fps, 0) << "no rate from frames that took no time";
  meter.Step(0.02f);
  // From 0 the time moves a tenth of the way to 0.02, which is 0.002 s: 2 ms, or 500 frames a
  // second.
  EXPECT_FLOAT_EQ(FPSDisplay::deltaTime, 0.002f);
  EXPECT_FLOAT_EQ(FPSDisplay::fps, 500);
  EXPECT_FLOAT_EQ(meter.msec, 2);
  // After 61 steps about 0.9^61, or 0.16 percent, of the gap is left, so the rate is close to
  // 50.08.
  for (int frame = 0; frame < 60; ++frame) meter.Step(0.02f);
  EXPECT_NEAR(FPSDisplay::fps, 50, 1);
}

TEST(FPSDisplay, GivesTheStatisticsReportAPositiveRateOnceFramesHaveRun) {
  StartUi();
  RegisterMeters();
  ASSERT_TRUE(AccountHooks::Instance().frameRate);
  StepFrames(3);
  EXPECT_GT(AccountHooks::Instance().frameRate(), 0);
}

TEST(ProtocolProfile, CountsAndTimesPerNameAndListsTheThreeLargestOfEachMeasure) {
  const std::string headings =
      "=====PROTOCOL PROFILE=====\n====MOST USE====\n====MOST COST====\n====AVG TOP 3====\n"
      "=====PROTOCOL PROFILE END=====\n=====STORAGE PROFILE=====\n====MOST USE====\n====MOST COST====\n"
      "====AVG TOP 3====\n=====STORAGE PROFILE END=====\n";
  // This call must leave no trace: if it counted, A would reach three uses below and lead B.
  ProtocolProfile::RecordProtocol("A", 1);
  EXPECT_EQ(ProtocolProfile::Text(), headings) << "switched off, nothing is recorded";

  ProtocolProfile::record_protocol_profile = true;
  ProtocolProfile::RecordProtocol("B", 0.5f);
  ProtocolProfile::RecordProtocol("B", 0.5f);
  EXPECT_EQ(ProtocolProfile::protocol_total_count.at("B"), 2);
  EXPECT_EQ(ProtocolProfile::protocol_cost_max.at("B"), 0.5f);
  EXPECT_EQ(ProtocolProfile::protocol_avg_cost.at("B"), 0.5f);

  ProtocolProfile::RecordProtocol("A", 2);
  ProtocolProfile::RecordProtocol("A", 1);
  // Both at 2: the sort keeps B, which got there first, in front.
  EXPECT_EQ(ProtocolProfile::protocol_total_count.begin()->first, "B");
  // A's costs are 2 and 1, so its largest is 2 against B's 0.5, and the order by cost differs from
  // the order by use.
  EXPECT_EQ(ProtocolProfile::protocol_cost_max.begin()->first, "A");
  for (const char* name : {"C", "D", "E"}) ProtocolProfile::RecordProtocol(name, 0.1f);
  const std::string text = ProtocolProfile::Text();
  // C, D and E tie at one use and 0.1, and the one recorded first gets the third line.
  EXPECT_NE(text.find("====MOST USE====\n[B]:2\n[A]:2\n[C]:1\n====MOST COST====\n[A]:2\n[B]:0.5\n[C]:0.1\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("[E]"), std::string::npos) << "three lines a measure";
}

}  // namespace
}  // namespace tavu
