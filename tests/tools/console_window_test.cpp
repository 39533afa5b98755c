/*
 * Types into the console window through simulated keys and text, stepping frames so that the
 * window takes them in, and reads back its visibility, input line and history. The window is a
 * singleton that the first test opens and closes with the back quote key, and entered commands
 * reach the real registry, as the changed game speed shows. The second test calls the line
 * splitter directly, without opening the window.
 */
#include <gtest/gtest.h>

#include "engine/gui/immediate.h"
#include "engine/platform/input.h"
#include "shell/game_debug.h"
#include "tests/support/engine/frames.h"
#include "tests/support/ui/running_ui.h"
#include "tools/console/console_window.h"

namespace tavu {
namespace {

// Frames run between press and release and again after it, so the window sees the key go down and
// come up, and a second Tap of the same key is a new press.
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

  // From the empty line the first Up brings "game speed 3" and the second "game speed 2".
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
  // The two directions end differently: Down stops at the newest entry, while Up goes from "game
  // speed 2" past the oldest and round to "game speed 3".
  Tap(Key::Up);
  Tap(Key::Up);
  StepFrames(2);
  EXPECT_EQ(console.inputCommand, "game speed 3") << "past the oldest, the newest again";

  Tap(Key::BackQuote);
  EXPECT_FALSE(console.visible);
  GameDebug::ResetSwitches();
}

TEST(ConsoleWindow, SplitsALongLineBetweenWordsAndAtLineFeeds) {
  StartUi();
  const Rect narrow{{0, 0}, {120, 16}};
  EXPECT_EQ(ConsoleWindow::SplitAtWordWrap(narrow, "win"), std::vector<std::string>{"win"});
  EXPECT_EQ(ConsoleWindow::SplitAtWordWrap(narrow, "win\n"), std::vector<std::string>{"win\n"})
      << "a line feed at the very end stays";
  EXPECT_EQ(ConsoleWindow::SplitAtWordWrap(narrow, "win\nlose"), (std::vector<std::string>{"win", "lose"}));
  EXPECT_EQ(ConsoleWindow::SplitAtWordWrap(narrow, ""), std::vector<std::string>{""});

  const std::string help = "set stage level  Set Current Stage By Level, from one to the highest that is open";
  const std::vector<std::string> lines = ConsoleWindow::SplitAtWordWrap(narrow, help);
  ASSERT_GT(lines.size(), 2u);
  std::string joined;
  for (const std::string& line : lines) {
    // The caret behind the last character gives the width of the piece. The huge wrap width keeps
    // the measuring itself from breaking the line.
    EXPECT_LE(immediate::CaretPosition(line, 1e6f, 0, static_cast<int>(line.size())).x, narrow.Width()) << line;
    joined += line;
  }
  // Breaking between words drops nothing, so the spaces stay in the pieces. A line feed between
  // two lines, as in "win\nlose" above, is taken out.
  EXPECT_EQ(joined, help);
  EXPECT_EQ(lines.front().substr(0, 4), "set ") << "broken between words";

  const std::vector<std::string> wide = ConsoleWindow::SplitAtWordWrap(Rect{{0, 0}, {4000, 16}}, help);
  EXPECT_EQ(wide, std::vector<std::string>{help});
  EXPECT_GE(ConsoleWindow::SplitAtWordWrap(Rect{{0, 0}, {1, 16}}, "ab").size(), 2u)
      << "a box too narrow for a character still shows each one";
}

}  // namespace
}  // namespace tavu
