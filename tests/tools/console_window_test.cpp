#include <gtest/gtest.h>

#include "engine/platform/input.h"
#include "shell/game_debug.h"
#include "tests/support/engine/frames.h"
#include "tests/support/ui/running_ui.h"
#include "tools/console/console_window.h"

namespace tavu {
namespace {

void Tap(Key key) {
  input::PressKey(key);
  StepFrames(2);
  input::ReleaseKey(key);
  StepFrames(2);
}

TEST(ConsoleWindow, ShowsForDevelopersOnlyRunsWhatIsEnteredAndWalksItsHistory) {
  StartUi();
  RegisterTools();
  ConsoleWindow& console = ConsoleWindow::Instance();

  GameDebug::CheatOpen = 0;
  Tap(Key::BackQuote);
  EXPECT_FALSE(console.visible);

  GameDebug::CheatOpen = 1;
  Tap(Key::BackQuote);
  ASSERT_TRUE(console.visible);
  input::EnterText("game speed 2");
  StepFrames(3);
  EXPECT_EQ(console.inputCommand, "game speed 2");
  Tap(Key::Return);
  EXPECT_EQ(GameDebug::GameSpeed(), 2);
  EXPECT_EQ(console.inputCommand, "");
  input::EnterText("game speed 3");
  StepFrames(3);
  Tap(Key::Return);
  ASSERT_EQ(console.inputHistory, (std::vector<std::string>{"game speed 2", "game speed 3"}));

  Tap(Key::Up);
  Tap(Key::Up);
  StepFrames(2);
  EXPECT_EQ(console.inputCommand, "game speed 2");
  Tap(Key::Down);
  StepFrames(2);
  EXPECT_EQ(console.inputCommand, "game speed 3");
  Tap(Key::Down);
  StepFrames(2);
  EXPECT_EQ(console.inputCommand, "game speed 3") << "the newest entry holds";
  Tap(Key::Up);
  Tap(Key::Up);
  StepFrames(2);
  EXPECT_EQ(console.inputCommand, "game speed 3") << "past the oldest, the newest again";

  Tap(Key::BackQuote);
  EXPECT_FALSE(console.visible);
  GameDebug::ResetSwitches();
}

}  // namespace
}  // namespace tavu
