/*
 * Queues several input events at once, then steps through them with BeginFrame to check that
 * presses, releases and typed text come out over successive frames in the order they went in. A
 * last test checks which addresses OpenUrl accepts.
 */
#include "engine/platform/input.h"

#include "engine/platform/platform.h"

namespace tavu {
namespace {

TEST(Input, ATapWithinOneFrameStillBeginsAndEnds) {
  input::PressTouch(0, {10, 20});
  input::ReleaseTouch(0, {12, 20});
  input::PressTouch(0, {50, 50});

  // Finger 0 has three events waiting, and each takes a frame of its own: pressed at (10, 20),
  // released with a delta of 12 - 10 = 2, pressed again. The fourth frame finds nothing new.
  input::BeginFrame();
  EXPECT_TRUE(input::PointerPressed());
  EXPECT_EQ(input::PointerPosition(), Vec2(10, 20));
  input::BeginFrame();
  EXPECT_TRUE(input::PointerReleased());
  EXPECT_EQ(input::Touches().at(0).delta, Vec2(2, 0));
  input::BeginFrame();
  EXPECT_TRUE(input::PointerPressed());
  input::BeginFrame();
  EXPECT_EQ(input::Touches().at(0).phase, TouchPhase::Stationary);
}

TEST(Input, HoveringMovesThePointerWithoutATouch) {
  input::MoveTouch(0, {5, 6});
  input::BeginFrame();
  EXPECT_EQ(input::PointerPosition(), Vec2(5, 6));
  EXPECT_TRUE(input::Touches().empty());
}

TEST(Input, FastTypingKeepsItsOrder) {
  input::EnterText("ab");
  input::PressKey(Key::Backspace);
  input::PressKey(Key::Backspace);
  input::ReleaseKey(Key::Backspace);
  input::EnterText("c");

  std::string typed;
  int presses = 0;
  for (int frame = 0; frame < 6; ++frame) {
    input::BeginFrame();
    // The key is looked at before the text, so a frame that gave out "ab" together with Backspace
    // would yield "<ab". The second press has no release before it: it types again but does not
    // count as pressed, hence two '<' and one press.
    if (input::KeyTyped(Key::Backspace)) typed += '<';
    typed += input::Text();
    presses += input::KeyPressed(Key::Backspace);
  }
  EXPECT_EQ(typed, "ab<<c");
  EXPECT_EQ(presses, 1);
  EXPECT_FALSE(input::KeyHeld(Key::Backspace));
}

TEST(Platform, OpensOnlyWebAddresses) {
  EXPECT_TRUE(platform::OpenUrl("https://example.com/news"));
  for (const char* address : {"file:///etc/passwd", "--help", "javascript:alert(1)", ""}) {
    EXPECT_FALSE(platform::OpenUrl(address)) << address;
  }
  EXPECT_EQ(platform::LastOpenedUrl(), "https://example.com/news");
}

}  // namespace
}  // namespace tavu
