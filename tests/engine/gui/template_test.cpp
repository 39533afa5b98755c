/*
 * Builds interface trees from short XML templates and checks the places, sizes, texts and errors
 * that come out. Markup is either shown on the fixture's canvas at once through Show, or built
 * into an object by BuildTemplate and then copied there by Instantiate, which lets a test compare
 * a copy with its source. Tests look elements up by name, change their active state, text, size or
 * content length, and read the result straight away with no call for a new layout in between.
 * Expected numbers assume a canvas 720 units wide and 1280 high, unless a test sets another
 * resolution first.
 */
#include <fmt/format.h>

#include "engine/assets/assets.h"
#include "engine/gui/layout.h"
#include "engine/gui/slider.h"
#include "engine/gui/text.h"
#include "engine/gui/theme.h"
#include "engine/platform/screen.h"
#include "engine/scene/prefab.h"
#include "tests/engine/gui/gui_fixture.h"
#include "tests/support/engine/expected_error.h"

namespace tavu::gui {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// Gives the tests one readable string per place, so that a failed comparison shows all four
// numbers at once. The height of 1280 is fixed in it, so tests that change the resolution compare
// heights instead of places.
class Templates : public GuiTest {
 protected:
  /// "left top width height", from the screen's top left corner.
  std::string PlaceOf(std::string_view name) const {
    const Handle<RectTransform> rect = Find(name);
    // Y runs upwards here, so {0, 1} is the rectangle's top left corner, and subtracting its y
    // from 1280 gives the distance from the top. A corner at y 1270 is reported as 10.
    const Vec2 corner = rect->LocalToScreen(rect->LocalRect().At({0, 1}));
    return fmt::format("{} {} {} {}", RoundToInt(corner.x), RoundToInt(1280 - corner.y), RoundToInt(rect->Width()),
                       RoundToInt(rect->Height()));
  }
};

// The first case shows how room is shared: 720 less 20 of padding, 40 of gaps and the fixed 100
// leaves 560. A box without a size counts as one share, so grow 3 takes three of four shares, 420,
// and X starts at 10 + 100 + 20 = 130.
TEST_F(Templates, LayOutAsWritten) {
  // A few rules show only in the numbers. Margins go top, right, bottom, left: "1 2 3 4" puts X at
  // left 4 and top 80 + 1. A grid's gap names the space between rows first: "10 20" leaves (720 -
  // 20) / 2 = 350 for a cell and starts the second row at 50 + 10 = 60. A child with an anchor
  // ignores its parent's padding, as the 99 shows.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"(<Row padding="10" gap="20"><Box w="100"/><Box name="X" grow="3"/><Box/></Row>)", "130 10 420 1260"},
      {R"(<Row justify="between"><Box size="100"/><Box name="X" size="100" self="start"/></Row>)", "620 0 100 100"},
      {R"(<Row justify="evenly"><Box name="X" size="60"/><Box size="60"/></Row>)", "200 610 60 60"},
      {R"(<Row><Box w="25%"/><Text name="X" font-size="20"/></Row>)", "180 628 540 24"},
      {R"(<Column gap="8"><Box h="50" margin="4"/><Box name="X" size="100 40"/></Column>)", "310 66 100 40"},
      {R"(<Column><Box h="80"/><Box name="X" margin="1 2 3 4"/><Box h="100"/></Column>)", "4 81 714 1096"},
      {R"(<Column name="X" anchor="bottom" w="200" padding="10" gap="5"><Box h="30"/><Box h="45"/></Column>)",
       "260 1180 200 100"},
      {R"(<Column><Grid columns="2" gap="10 20"><Box h="50"/><Box/><Box/><Box name="X"/></Grid></Column>)",
       "370 60 350 50"},
      {R"(<Box padding="99"><Box name="X" anchor="top-right" size="40" x="-10" y="-20"/></Box>)", "670 20 40 40"},
      {R"(<Box><Box name="X" anchor="top-left" pivot="center" size="40" x="100" y="-50"/></Box>)", "80 30 40 40"},
      {R"(<Column><Image name="X" sprite="star" h="96"/></Column>)", "312 0 96 96"},
      {R"(<Column w="60"><Text font-size="20" wrap="true" text="two lines"/><Box name="X"/></Column>)",
       "330 48 60 1232"},
  };
  for (const auto& [xml, place] : cases) {
    const Handle<SceneObject> shown = Show(fmt::format("<Box>{}</Box>", xml));
    EXPECT_EQ(PlaceOf("X"), place) << xml;
    // The cases share the name X, so the tree has to go before the next one is shown and looked
    // up.
    shown->DestroyNow();
  }
}

TEST_F(Templates, StayExactWhenResized) {
  // X and the last box have no width and share what is left. At 700 wide that is 700 - 80 - 20 =
  // 600, so 300 for each.
  const auto row = Show(R"(<Row size="300 50" gap="10"><Box w="80"/><Box name="X"/><Box/></Row>)");
  // The row stays centred as it grows, so its left edge is at (720 - 700) / 2 = 10 and X starts at
  // 10 + 80 + 10 = 100.
  row->GetComponent<RectTransform>()->SetSize({700, 80});
  EXPECT_EQ(PlaceOf("X"), "100 600 300 80");
}

// The size in the markup is the base from which extra is counted. At 1000 high, the gaps take 30
// and X takes 100, so Y and Z get 435 each by `grow`, and a box with only `grow-extra` has no
// height at all, though its gap still counts.
TEST_F(Templates, WhatATallerRoomAddsGoesOnlyToItsSharesOfTheExtra) {
  const auto column = Show(R"(<Column size="200 1000" gap="10">
    <Box name="Above" grow-extra="3"/><Box name="X" h="100"/><Box name="Y" grow="1" grow-extra="1"/><Box name="Z" grow="1"/>
  </Column>)");
  EXPECT_EQ(PlaceOf("Above"), "260 140 200 0");
  EXPECT_EQ(PlaceOf("X"), "260 150 200 100");
  EXPECT_EQ(PlaceOf("Y"), "260 260 200 435");
  EXPECT_EQ(PlaceOf("Z"), "260 705 200 435");

  // The 400 units above the written height are split 3 to 1 between Above and Y, giving 300 and
  // 100. Z has no share of the extra and keeps 435. The column is centred, so its top moves from
  // 140 to -60, off the screen.
  column->GetComponent<RectTransform>()->SetSize({200, 1400});
  EXPECT_EQ(PlaceOf("Above"), "260 -60 200 300");
  EXPECT_EQ(PlaceOf("X"), "260 250 200 100");
  EXPECT_EQ(PlaceOf("Y"), "260 360 200 535");
  EXPECT_EQ(PlaceOf("Z"), "260 905 200 435");
  // Growth reports what an element got from the extra alone: Y is 535 high, of which 100 is
  // growth.
  EXPECT_EQ(TemplateLayout::Growth(*Find("Y")), Vec2(0, 100));
  EXPECT_EQ(TemplateLayout::Growth(*Find("Z")), Vec2(0, 0));
}

TEST_F(Templates, ATemplateInAnothersSlotMeasuresTheExtraAgainstTheSlot) {
  // With Expand the canvas never gets smaller than its reference size in either direction. A
  // screen of 1080 x 2400 is scaled by 1.5 and gives 720 x 1600 units, which is 320 more than the
  // reference height.
  canvas_->GetComponent<CanvasScaler>()->screen_match_mode = ScreenMatchMode::Expand;
  const Handle<SceneObject> host =
      BuildTemplate(R"(<Column><Box name="Head" h="200"/><Box name="Slot" grow="1"/></Column>)");
  const Handle<SceneObject> son = BuildTemplate(
      R"(<Column><Box name="Shared" grow="1"/><Box name="Added" grow-extra="1"/><Box name="Foot" h="300"/></Column>)");
  const auto height = [&](std::string_view name) { return RoundToInt(Find(name)->Height()); };
  // The slot is 1080 units on the phone and 1400 on the tall screen: only those 320 go to `grow-extra`. Without the
  // head, the slot is 200 longer on every screen, and so is what shares its spare room.
  const struct {
    int width, height;
    int shared, added;
  } cases[] = {{720, 1280, 780, 0}, {1080, 2400, 780, 320}};
  for (const auto& [width, screen_height, shared, added] : cases) {
    screen::SetResolution(width, screen_height);
    // The canvas has to take its new size before the copies are made, since their extra is
    // measured on the screen they are shown on.
    canvas_->FitToScreen();
    const Handle<SceneObject> shown = Instantiate(host, &canvas_->Object());
    // The second template goes inside the first one's slot, so its room is the slot and not the
    // canvas. On the phone Shared gets 1280 - 200 - 300 = 780.
    Instantiate(son, &Find("Slot")->Object());
    EXPECT_EQ(height("Shared"), shared) << width << " x " << screen_height;
    EXPECT_EQ(height("Added"), added) << width << " x " << screen_height;
    EXPECT_EQ(TemplateLayout::Growth(*Find("Added")), Vec2(0, added));
    // The 200 units the head gives up are ordinary room and not extra, so they go to the `grow`
    // share while Added stays as it was.
    Find("Head")->Object().SetActive(false);
    EXPECT_EQ(height("Shared"), shared + 200) << width << " x " << screen_height;
    EXPECT_EQ(height("Added"), added) << width << " x " << screen_height;
    shown->DestroyNow();
  }
}

TEST_F(Templates, AGreatestWidthHoldsAsTheScreenWidensAndCentresTheBox) {
  // The page is centred, so its left edge is at 160 and its top at 490. At 400 wide the limit of
  // 600 does not bind and the row fills the page.
  const auto page = Show(R"(<Column size="400 300">
    <Row name="X" h="100" max-w="600"><Box w="100"/><Box name="Y" hit="true"/></Row>
    <Column max-w="60"><Text name="T" font-size="20" wrap="true" text="two lines"/></Column>
  </Column>)");
  EXPECT_EQ(PlaceOf("X"), "160 490 400 100");
  EXPECT_EQ(PlaceOf("Y"), "260 490 300 100");
  // Measured at its greatest width, not its room's.
  EXPECT_EQ(PlaceOf("T"), "330 590 60 48");

  // Now the page runs from -140 to 860. The row stops at 600 and is centred in it, from 60 to 660,
  // and Y gets the 500 that remain beside the fixed box.
  page->GetComponent<RectTransform>()->SetSize({1000, 300});
  EXPECT_EQ(PlaceOf("X"), "60 490 600 100");
  EXPECT_EQ(PlaceOf("Y"), "160 490 500 100");
  // The area that takes hits must end where the box does, at x = 660, so the two points lie 5
  // units on either side of that edge. Screen points count y from the bottom, hence the
  // subtraction.
  EXPECT_TRUE(Find("Y")->ContainsScreenPoint({655, 1280 - 540}));
  EXPECT_FALSE(Find("Y")->ContainsScreenPoint({665, 1280 - 540}));
}

TEST_F(Templates, AHiddenChildOfARowOrColumnTakesNoRoomUntilShown) {
  // C has no height of its own and follows its visible children. While B is hidden, neither its 30
  // nor one gap counts: 5 + 50 + 10 + 40 + 10 + 20 + 5 = 140.
  Show(R"(<Box>
    <Column name="C" anchor="top-left" w="200" gap="10" padding="5">
      <Box name="A" h="50"/><Box name="B" h="30" hidden="true"/><Box name="D" h="40"/>
      <Row name="R" h="20" gap="4"><Box name="R1" w="30"/><Box name="R2" w="30"/><Box name="R3" w="30"/></Row>
    </Column>
    <Box name="W" anchor="center" w="300"><Column gap="10"><Box h="100"/><Box name="Note" h="60"/></Column></Box>
    <Grid anchor="bottom-left" size="200 100" columns="2"><Box name="G1"/><Box name="G2"/><Box name="G3"/></Grid>
  </Box>)");
  // The lookup has to find inactive objects too, since it is also what brings them back.
  const auto set_shown = [&](std::string_view name, bool shown) { Find(name)->Object().SetActive(shown); };
  EXPECT_EQ(PlaceOf("D"), "5 65 190 40");
  EXPECT_EQ(PlaceOf("C"), "0 0 200 140");

  // Showing B adds its height and one gap, 40 in all, to the column and to the top of whatever
  // follows it.
  set_shown("B", true);
  EXPECT_EQ(PlaceOf("B"), "5 65 190 30");
  EXPECT_EQ(PlaceOf("D"), "5 105 190 40");
  EXPECT_EQ(PlaceOf("R"), "5 155 190 20");
  EXPECT_EQ(PlaceOf("C"), "0 0 200 180");

  // A row closes up too, and what code has moved since keeps its own offset.
  Find("R3")->SetAnchoredPosition(Find("R3")->AnchoredPosition() + Vec2(7, 0));
  // The row places R3 at 5 + 2 * 34 = 73 and the move makes that 80. With R2 gone its own place is
  // 39, and the same 7 on top gives 46, so layout shifts a child by a difference and does not
  // overwrite its position.
  set_shown("R2", false);
  EXPECT_EQ(PlaceOf("R3"), "46 155 30 20");
  set_shown("R2", true);
  EXPECT_EQ(PlaceOf("R3"), "80 155 30 20");

  // What holds a shrinking line shrinks with it, and stays centred.
  EXPECT_EQ(PlaceOf("W"), "210 555 300 170");
  set_shown("Note", false);
  EXPECT_EQ(PlaceOf("W"), "210 590 300 100");
  set_shown("Note", true);
  EXPECT_EQ(PlaceOf("W"), "210 555 300 170");

  // Hiding what a line's parent is hidden by, and showing it again, changes nothing; cells of a grid keep their places.
  set_shown("C", false);
  // B is switched off while its parent is already inactive. That still has to count once C
  // returns, so D moves up from 105 to 65. The grid then keeps G3 in its second row, at 1180 + 50,
  // although G2 is hidden.
  set_shown("B", false);
  set_shown("C", true);
  EXPECT_EQ(PlaceOf("D"), "5 65 190 40");
  set_shown("G2", false);
  EXPECT_EQ(PlaceOf("G3"), "0 1230 100 50");

  // A child that code has taken elsewhere is left where it is.
  Find("D")->Object().SetParent(&Find("W")->Object(), Keep::Local);
  const Vec2 away = Find("D")->AnchoredPosition();
  set_shown("A", false);
  EXPECT_EQ(PlaceOf("R"), "5 5 190 20");
  EXPECT_EQ(Find("D")->AnchoredPosition(), away);
}

TEST_F(Templates, TabPagesInABoxThatFollowsThemAreAsTallAsThePageShown) {
  // A window of tabs: its top stays put, and it is as tall as the shown page; a plain box keeps the tallest's room.
  Show(R"(<Box>
    <Column name="W" anchor="top-left" w="200" padding="10" gap="10">
      <Box h="40"/>
      <Box name="Pages" h="auto"><Box name="P1" h="300"/><Box name="P2" h="100" hidden="true"/></Box>
      <Box name="Kept"><Box h="300" hidden="true"/><Box name="K2" h="100"/></Box>
    </Column>
  </Box>)");
  const auto set_shown = [&](std::string_view name, bool shown) { Find(name)->Object().SetActive(shown); };
  EXPECT_EQ(PlaceOf("Pages"), "10 60 180 300");
  EXPECT_EQ(PlaceOf("W"), "0 0 200 680");
  set_shown("P1", false);
  set_shown("P2", true);
  EXPECT_EQ(PlaceOf("P2"), "10 60 180 100");
  EXPECT_EQ(PlaceOf("Kept"), "10 170 180 300");
  EXPECT_EQ(PlaceOf("W"), "0 0 200 480");
  // Hidden, a page lies across the box as if shown, at its own height.
  EXPECT_EQ(Find("P1")->Size(), Vec2(180, 300));
  // With no page shown the box falls to 0 but stays in the line, so both gaps remain: 20 + 20 + 40
  // + 0 + 300 = 380.
  set_shown("P2", false);
  EXPECT_EQ(PlaceOf("W"), "0 0 200 380");
}

TEST_F(Templates, AHiddenChildLiesAcrossItsLineAsIfShown) {
  // Code reads a hidden sample's size, or copies it, and expects what it would show with.
  Show(R"(<Box>
    <Column anchor="top-left" w="300" padding="10" gap="5">
      <Box name="Sample" h="50" hidden="true"><Image size="20"/></Box><Box name="A" h="40"/>
    </Column>
    <Row anchor="bottom-left" size="300 100" align="end"><Box name="Tag" size="40 30" hidden="true"/><Box w="50"/></Row>
  </Box>)");
  // A hidden child takes no room, yet it gets the full inner width, 300 - 20 = 280, at the place
  // where it would appear. A starts at the same top meanwhile.
  EXPECT_EQ(PlaceOf("Sample"), "10 10 280 50");
  // Across a row the alignment applies to hidden children as well: the row ends at the bottom of
  // the screen, so a tag 30 high sits at 1280 - 30 = 1250.
  EXPECT_EQ(PlaceOf("Tag"), "0 1250 40 30");
  Find("A")->Object().SetActive(false);
  EXPECT_EQ(PlaceOf("Sample"), "10 10 280 50");
  Find("Sample")->Object().SetActive(true);
  EXPECT_EQ(PlaceOf("Sample"), "10 10 280 50");
}

TEST_F(Templates, EachCopyLaysItselfOutAgain) {
  const Handle<SceneObject> built =
      BuildTemplate(R"(<Column name="C" anchor="top" w="100"><Box name="A" h="40"/><Box name="B" h="40"/></Column>)");
  const Handle<SceneObject> first = Instantiate(built, &canvas_->Object());
  // This copies a copy, not the template, so what layout needs has to survive a second copying.
  // Names now repeat on the canvas, which is why the test searches within each tree.
  const Handle<SceneObject> second = Instantiate(first, &canvas_->Object());
  second->FindInTree("A")->SetActive(false);
  const auto top_of_b = [](const Handle<SceneObject>& copy) {
    return RoundToInt(copy->FindInTree("B")->GetComponent<RectTransform>()->AnchoredPosition().y);
  };
  // The value is B's centre measured down from the column's top: 20 when it stands first, 40 + 20
  // = 60 when A is above it. A negative sign means downwards.
  EXPECT_EQ(top_of_b(second), -20);
  EXPECT_EQ(top_of_b(first), -60);
  EXPECT_EQ(RoundToInt(built->FindInTree("B")->GetComponent<RectTransform>()->AnchoredPosition().y), -60);
  EXPECT_EQ(RoundToInt(second->GetComponent<RectTransform>()->Height()), 40);
}

TEST_F(Templates, ATextSizedToItsContentKeepsItsLineCentredWhateverCodeWrites) {
  // A card's price line: a picture, a struck full price that shows only in a sale, and the price, all written later.
  const Handle<SceneObject> built = BuildTemplate(R"(<Column anchor="top-left" w="300">
    <Row h="40" justify="center" gap="10">
      <Box name="Icon" size="20"/><Text name="Full" w="auto" font-size="20" hidden="true"/>
      <Text name="Price" w="auto" font-size="20"/>
    </Row>
  </Column>)");
  Instantiate(built, &canvas_->Object());
  // The order makes the price grow, then shrink, and makes the full price appear and go again, so
  // a width left over from an earlier case would show.
  const struct {
    std::string_view full, price;
  } cases[] = {{"", "7"}, {"", "1234567"}, {"2500", "1250"}, {"", "25"}};
  for (const auto& [full, price] : cases) {
    Find<Text>("Full")->SetText(std::string(full));
    Find("Full")->Object().SetActive(!full.empty());
    Find<Text>("Price")->SetText(std::string(price));
    // The icon is 20 wide, so 10 from its centre is its left edge. The line runs from there to the
    // price's right edge, and its middle must be the middle of the 300 wide column.
    const float left = CenterOf("Icon").x - 10;
    const float right = CenterOf("Price").x + Find("Price")->Width() / 2;
    EXPECT_NEAR((left + right) / 2, 150, 1) << price;
    EXPECT_EQ(Find("Price")->Width(), Find<Text>("Price")->PreferredWidth()) << price;
    // When both prices show, the centre of the full one lies left of the left edge of the price,
    // so it stands before it in the line.
    if (!full.empty()) EXPECT_LT(CenterOf("Full").x, CenterOf("Price").x - Find("Price")->Width() / 2);
  }
  // Each copy is measured for itself.
  EXPECT_EQ(built->FindInTree("Price")->GetComponent<RectTransform>()->Width(), 0);
}

TEST_F(Templates, ABoxFollowsTheWrappedTextThatCodeWrites) {
  // A tip: a title, a description as tall as its lines and a note held to three, in a frame as tall as all three;
  // beside it a label as wide as its words up to 200 units, where it wraps.
  const Handle<SceneObject> built = BuildTemplate(R"(<Box>
    <Column name="Tip" anchor="top-left" w="300" h="auto" padding="10" gap="4">
      <Text name="Title" font-size="20" h="26" text="Title"/>
      <Text name="Des" font-size="20" wrap="true" h="auto"/>
      <Text name="Note" font-size="20" lines="3" h="auto"/>
    </Column>
    <Column name="Label" anchor="top-right" w="auto" h="auto" padding="5">
      <Text name="Words" font-size="20" wrap="true" w="auto" max-w="200" h="auto"/>
    </Column>
  </Box>)");
  Instantiate(built, &canvas_->Object());
  // The cases hold views of these strings, so both have to outlive the loop.
  const std::string many = "A long description that runs on well past the width of its tip, over several lines of it";
  const std::string most = many + ", " + many + ", " + many;
  // A count of 0 marks a text whose exact number of lines depends on the font. It is only required
  // to be taller than two. An empty text still holds one line, so the frame does not collapse.
  const struct {
    std::string_view text;
    int lines;
  } cases[] = {{"One line", 1}, {many, 0}, {"", 1}, {most, 0}, {"Short again", 1}};
  for (const auto& [text, lines] : cases) {
    for (const char* name : {"Des", "Note", "Words"}) Find<Text>(name)->SetText(std::string(text));
    const float des = Find("Des")->Height();
    // 280 is the tip's width of 300 without its padding of 10 on either side, the width at which
    // the description wraps.
    EXPECT_EQ(des, Find<Text>("Des")->HeightAt(280)) << text;
    if (lines > 0) EXPECT_EQ(des, Find<Text>("Des")->HeightOfLines(lines)) << text;
    if (lines == 0) EXPECT_GT(des, Find<Text>("Des")->HeightOfLines(2)) << text;
    // The note stops at its three lines, where its words shrink to fit.
    const float note = std::min(des, Find<Text>("Note")->HeightOfLines(3));
    EXPECT_EQ(Find("Note")->Height(), note) << text;
    EXPECT_EQ(PlaceOf("Tip"), fmt::format("0 0 300 {}", RoundToInt(10 + 26 + 4 + des + 4 + note + 10))) << text;
    EXPECT_EQ(PlaceOf("Note"), fmt::format("10 {} 280 {}", RoundToInt(10 + 26 + 4 + des + 4), RoundToInt(note)));

    // The label takes the width of its words on one line until that passes 200, and its height is
    // then measured at the width it really got.
    const float width = std::min(Find<Text>("Words")->PreferredWidth(), 200.0f);
    EXPECT_EQ(Find("Words")->Width(), width) << text;
    EXPECT_EQ(Find("Words")->Height(), Find<Text>("Words")->HeightAt(width)) << text;
    // The label hangs from the right edge of 720 with a padding of 5 on both sides, so its left
    // edge is at 720 - 10 - width.
    EXPECT_EQ(PlaceOf("Label"), fmt::format("{} 0 {} {}", RoundToInt(710 - width), RoundToInt(width + 10),
                                            RoundToInt(Find("Words")->Height() + 10)))
        << text;
  }
  // Each copy is measured for itself; the template keeps what it was built with.
  EXPECT_EQ(built->FindInTree("Des")->GetComponent<RectTransform>()->Height(), Find<Text>("Des")->HeightOfLines(1));
}

TEST_F(Templates, ABoxFollowsTheLengthThatCodeGivesItsContentUpToItsGreatestHeight) {
  // A dialog whose list's rows are no elements of the template: the list says how long they are.
  const Handle<SceneObject> built = BuildTemplate(R"(<Box>
    <Column name="Window" anchor="top-left" w="300" max-h="400" padding="10" gap="10">
      <Box h="30"/>
      <Box grow="1" padding="5"><Box name="View"/></Box>
    </Column>
  </Box>)");
  Instantiate(built, &canvas_->Object());
  EXPECT_EQ(PlaceOf("Window"), "0 0 300 70");
  // The window is its content plus 70: padding 20, the fixed box 30, a gap of 10 and the inner
  // padding of 10. Length 1000 would make 1070, so the limit of 400 holds and the view gets 400 -
  // 70 = 330. The 0 after it checks that the window shrinks back.
  const struct {
    float length;
    std::string_view window, view;
  } cases[] = {{100, "0 0 300 170", "15 55 270 100"},
               {1000, "0 0 300 400", "15 55 270 330"},
               {0, "0 0 300 70", "15 55 270 0"},
               {250, "0 0 300 320", "15 55 270 250"}};
  for (const auto& [length, window, view] : cases) {
    // The 1 selects the vertical axis. The result tells whether the rectangle belongs to a
    // template's layout; a plain one made in code gives false, as the last check shows.
    EXPECT_TRUE(TemplateLayout::SetContentLength(*Find("View"), 1, length));
    EXPECT_EQ(PlaceOf("Window"), window) << length;
    EXPECT_EQ(PlaceOf("View"), view) << length;
  }
  // Each copy follows its own content.
  EXPECT_EQ(RoundToInt(built->FindInTree("Window")->GetComponent<RectTransform>()->Height()), 70);
  const Handle<SceneObject> loose = SceneObject::Create("Loose", &canvas_->Object());
  EXPECT_FALSE(TemplateLayout::SetContentLength(*loose->AddComponent<RectTransform>(), 1, 10));
}

TEST_F(Templates, TellCodeThePaddingAndGapsThatTheyGiveAnElement) {
  // Code that sizes a column to what it holds counts them as the layout does, rather than copying them.
  const Handle<SceneObject> built = BuildTemplate(R"(<Box>
    <Column name="Map" anchor="top-left" w="300" h="900" padding="36 40" gap="44"><Box name="Cards" h="100"/></Column>
  </Box>)");
  Instantiate(built, &canvas_->Object());
  const auto map = TemplateLayout::Spacing(*Find("Map"));
  ASSERT_TRUE(map);
  // Two values are repeated for the opposite sides, so "36 40" reads back as 36, 40, 36, 40.
  EXPECT_EQ(map->first, (Edges{36, 40, 36, 40}));
  EXPECT_EQ(map->second.y, 44);
  // An element without padding still gives a result, with zero edges. No result at all means that
  // the rectangle came from no template.
  const auto cards = TemplateLayout::Spacing(*Find("Cards"));
  ASSERT_TRUE(cards);
  EXPECT_EQ(cards->first, Edges{});
  const Handle<SceneObject> loose = SceneObject::Create("Loose", &canvas_->Object());
  EXPECT_FALSE(TemplateLayout::Spacing(*loose->AddComponent<RectTransform>()));
}

TEST_F(Templates, ListsThatFollowTheirRowsInOneColumnEachKeepTheirRows) {
  // Two grids of bonuses straight in a capped column: neither takes an even share of the other's rows.
  const Handle<SceneObject> built = BuildTemplate(R"(<Box>
    <Column name="Window" anchor="top-left" w="300" max-h="400" padding="10" gap="10">
      <Box h="30"/><Box name="A"/><Box name="B"/>
    </Column>
  </Box>)");
  Instantiate(built, &canvas_->Object());
  // In the second case B is empty but keeps its gap: 10 + 30 + 10 + 36 + 10 + 0 + 10 = 106.
  const struct {
    float a, b;
    std::string_view window, view_a, view_b;
  } cases[] = {{108, 36, "0 0 300 214", "10 50 280 108", "10 168 280 36"},
               {36, 0, "0 0 300 106", "10 50 280 36", "10 96 280 0"},
               // Past the cap, each gives up room as its length: 120 over, 80 and 40.
               {300, 150, "0 0 300 400", "10 50 280 220", "10 280 280 110"}};
  for (const auto& [a, b, window, view_a, view_b] : cases) {
    // The lengths arrive one after the other, so the layout passes through a state between two
    // cases. In the last one A alone makes 70 + 300 = 370, which still fits, and only B's 150
    // takes the column past its limit. The result has to depend on the final lengths alone.
    TemplateLayout::SetContentLength(*Find("A"), 1, a);
    TemplateLayout::SetContentLength(*Find("B"), 1, b);
    EXPECT_EQ(PlaceOf("Window"), window) << a << " " << b;
    EXPECT_EQ(PlaceOf("A"), view_a) << a << " " << b;
    EXPECT_EQ(PlaceOf("B"), view_b) << a << " " << b;
  }
}

TEST_F(Templates, ABoxWithALeastHeightKeepsItAndWhatGrowsInsideTakesTheRest) {
  // A window over another of height 200 covers it however little it holds; past that it follows its content.
  const Handle<SceneObject> built = BuildTemplate(R"(<Box>
    <Column name="Window" anchor="top-left" w="300" min-h="200" max-h="400" padding="10" gap="10">
      <Box h="30"/>
      <Box grow="1" padding="5"><Box name="View"/></Box>
    </Column>
  </Box>)");
  Instantiate(built, &canvas_->Object());
  EXPECT_EQ(PlaceOf("Window"), "0 0 300 200");
  // Around the view 70 units are fixed, so the least height of 200 leaves it 130. Lengths up to
  // 130 change nothing, and 180 makes the window 250.
  const struct {
    float length;
    std::string_view window, view;
  } cases[] = {{0, "0 0 300 200", "15 55 270 130"},
               {130, "0 0 300 200", "15 55 270 130"},
               {180, "0 0 300 250", "15 55 270 180"},
               {1000, "0 0 300 400", "15 55 270 330"},
               {50, "0 0 300 200", "15 55 270 130"}};
  for (const auto& [length, window, view] : cases) {
    EXPECT_TRUE(TemplateLayout::SetContentLength(*Find("View"), 1, length));
    EXPECT_EQ(PlaceOf("Window"), window) << length;
    EXPECT_EQ(PlaceOf("View"), view) << length;
  }
  // Code gives the height of the window beneath, which may be less than the template's, or more than its greatest.
  const struct {
    float least, length;
    std::string_view window, view;
  } given[] = {{320, 50, "0 0 300 320", "15 55 270 250"},
               {320, 280, "0 0 300 350", "15 55 270 280"},
               {120, 50, "0 0 300 200", "15 55 270 130"},
               {500, 1000, "0 0 300 500", "15 55 270 430"},
               {0, 180, "0 0 300 250", "15 55 270 180"}};
  for (const auto& [least, length, window, view] : given) {
    EXPECT_TRUE(TemplateLayout::SetContentLength(*Find("View"), 1, length));
    // A new value replaces the one before it, so the final 0 lifts the 500 of the case above and
    // the window follows its content again at 180 + 70 = 250.
    EXPECT_TRUE(TemplateLayout::SetLeastHeight(*Find("Window"), least));
    EXPECT_EQ(PlaceOf("Window"), window) << least << " " << length;
    EXPECT_EQ(PlaceOf("View"), view) << least << " " << length;
  }
  const Handle<SceneObject> loose = SceneObject::Create("Loose", &canvas_->Object());
  EXPECT_FALSE(TemplateLayout::SetLeastHeight(*loose->AddComponent<RectTransform>(), 10));
}

TEST_F(Templates, AGreatestHeightPlusExtraTakesWhatATallScreenAdds) {
  canvas_->GetComponent<CanvasScaler>()->screen_match_mode = ScreenMatchMode::Expand;
  // Window gets its length from code after it is shown, while Measured holds a fixed 2000 that is
  // past its limit on all these screens. So the limit is tested both when content changes and when
  // a copy is first laid out.
  const Handle<SceneObject> built = BuildTemplate(R"(<Box>
    <Column name="Window" anchor="top-left" w="300" max-h="400+extra" padding="10">
      <Box grow="1"><Box name="View"/></Box>
    </Column>
    <Column name="Measured" anchor="top-right" w="100" max-h="300+extra"><Box h="2000"/></Column>
  </Box>)");
  const auto height = [&](std::string_view name) { return RoundToInt(Find(name)->Height()); };
  // Portrait; tall, 320 units taller; landscape, as tall as the reference. Rows that fit a phone and rows that don't.
  const struct {
    int width, height;
    float length;
    int window, measured;
  } cases[] = {{720, 1280, 1000, 400, 300}, {720, 1280, 100, 120, 300},  {1080, 2400, 1000, 720, 620},
               {1080, 2400, 500, 520, 620}, {1080, 2400, 100, 120, 620}, {1600, 900, 1000, 400, 300}};
  for (const auto& [width, screen_height, length, window, measured] : cases) {
    screen::SetResolution(width, screen_height);
    canvas_->FitToScreen();
    const Handle<SceneObject> shown = Instantiate(built, &canvas_->Object());
    EXPECT_EQ(height("Measured"), measured) << width << " x " << screen_height;
    EXPECT_TRUE(TemplateLayout::SetContentLength(*Find("View"), 1, length));
    EXPECT_EQ(height("Window"), window) << width << " x " << screen_height << ", " << length;
    shown->DestroyNow();
  }
  // A fault in the attribute names the file; none reaches the layout.
  for (const std::string_view bad : {"+extra", "abc+extra", "-5+extra", "0+extra", "370+extra+extra", "nan+extra"}) {
    EXPECT_THAT([&] { BuildTemplate(fmt::format(R"(<Box max-h="{}"/>)", bad), "hunt.xml"); },
                ThrowsMessage<ContentError>(HasSubstr("hunt.xml")))
        << bad;
  }
}

// A picture that grows with a tall screen stops at its greatest height there, and the room it leaves goes to the
// column's other shares of the extra, over and under it, so that it still stands in the middle.
TEST_F(Templates, AGrowingBoxKeepsToItsGreatestHeightOnTheScreenShown) {
  canvas_->GetComponent<CanvasScaler>()->screen_match_mode = ScreenMatchMode::Expand;
  // On the phone Picture is the only taker of ordinary room, 1280 - 500 = 780, which leaves 20
  // before its limit. The three equal shares of the extra apply only above that height.
  const Handle<SceneObject> built = BuildTemplate(R"(<Column>
    <Box name="Over" grow-extra="1"/>
    <Box name="Picture" grow="1" grow-extra="1" max-h="800"/>
    <Box h="500"/>
    <Box name="Under" grow-extra="1"/>
  </Column>)");
  const auto height = [&](std::string_view name) { return RoundToInt(Find(name)->Height()); };
  // A phone; 40 units taller, a third of which the picture takes; 320 taller, where a third would take it past 800.
  const struct {
    int width, height;
    int over, picture;
  } cases[] = {{720, 1280, 0, 780}, {1080, 1980, 13, 793}, {1080, 2400, 150, 800}, {1080, 2640, 230, 800}};
  for (const auto& [width, screen_height, over, picture] : cases) {
    screen::SetResolution(width, screen_height);
    canvas_->FitToScreen();
    const Handle<SceneObject> shown = Instantiate(built, &canvas_->Object());
    EXPECT_EQ(height("Over"), over) << width << " x " << screen_height;
    EXPECT_EQ(height("Picture"), picture) << width << " x " << screen_height;
    EXPECT_EQ(height("Under"), over) << width << " x " << screen_height;
    shown->DestroyNow();
  }
}

TEST_F(Templates, PiecesStylesAndVariantsCombine) {
  // The variant changes the base's title before the piece fills in $title, which is why the text
  // becomes "Variant!". Its targets reach objects that the piece made, such as Title and Inside.
  // The empty note makes the `if` false, so that text is left out.
  AddLibrary(R"(<Library>
    <Piece name="TestCard" title="Untitled" note="">
      <Column><Text name="Title" text="$title!"/><Text if="$note" name="Note"/><Box name="Inside"><Children/></Box></Column>
    </Piece>
    <Template name="UI_TestBase">
      <TestCard title="Base"><Button name="Go" style="primary small" h="40"/><Slider name="Gone"/></TestCard>
    </Template>
    <Template name="UI_TestVariant" base="UI_TestBase" title="Variant">
      <Set target="Go" text="Onward"/><Set target="Title" color="bad"/><Remove target="Gone"/>
      <Append target="Inside"><Slider name="One" value="1"/><Slider name="Two"/></Append>
    </Template></Library>)");
  // The name is given in small letters on purpose: the lookup ignores case, and the object keeps
  // the name as written.
  const auto shown = Instantiate(LoadTemplate("ui_testvariant"), &canvas_->Object());
  EXPECT_EQ(shown->Name(), "UI_TestVariant");
  EXPECT_EQ(Find<Text>("Title")->GetText(), "Variant!");
  EXPECT_EQ(Find<Text>("Title")->GetColor(), FindColor("bad"));
  EXPECT_FALSE(shown->FindInTree("Note") || shown->FindInTree("Gone"));
  EXPECT_TRUE(shown->FindChild("Inside/Go"));
  // A button shows its words in a child named Label, and setting `text` on the button reaches that
  // child.
  EXPECT_EQ(Find<Text>("Label")->GetText(), "Onward");
  EXPECT_EQ(Find("Go")->Size(), Vec2(140, 40));
  EXPECT_EQ(Find<Image>("Go")->GetSprite()->name, "button_gold");
  EXPECT_EQ(Find<Slider>("One")->Fill()->FillAmount(), 1);
  EXPECT_EQ(Find<Slider>("Two")->Fill()->FillAmount(), 0);
  // Removing an element from the variant must leave the base template whole.
  EXPECT_TRUE(FindTemplate("UI_TestBase")->FindInTree("Gone"));
}

TEST_F(Templates, ExtensionsAddElementsAndAttributesBeforeLayout) {
  // The callback only adds the component. The `max-value` written on the element is applied to
  // that slider afterwards, as the 5 below shows.
  RegisterTemplateElement("TestKnob", [](TemplateElement& element) { element.Object()->AddComponent<Slider>(); });
  RegisterTemplateAttribute("test-stars", [](TemplateElement& element, const std::string& text) {
    element.Object()->GetComponent<Text>()->SetText(std::string(element.ToInt(text), '*'));
  });
  Show(R"(<Row><Text name="Stars" test-stars="3"/><TestKnob name="Knob" max-value="5"/></Row>)");
  // The attribute writes three stars, and the text is as wide as they are. Had it run after the
  // layout, the width would have been measured without them.
  EXPECT_EQ(Find("Stars")->Width(), Find<Text>("Stars")->PreferredWidth());
  EXPECT_EQ(Find<Slider>("Knob")->MaxValue(), 5);
}

TEST_F(Templates, FaultsNameTheFileAndTheLine) {
  // A piece that uses itself would expand without end, so building it has to stop with an error.
  AddLibrary(R"(<Library><Piece name="TestLoop"><TestLoop/></Piece></Library>)");
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"<Nope/>", "no element or piece <Nope>"},
      {R"(<Button colour="red"/>)", "<Button> has no attribute 'colour'"},
      {R"(<Box w="wide"/>)", "wide"},
      {R"(<Box padding="1 2 3"/>)", "padding"},
      {R"(<Image sprite="nope"/>)", "no sprite 'nope'"},
      {R"(<Text style="nope"/>)", "no style 'nope'"},
      {R"(<Text text="$nope"/>)", "no parameter 'nope'"},
      {R"(<Add type="Nope"/>)", "'Nope' is no component"},
      {R"(<Add type="Slider" fill="Nope"/>)", "no object 'Nope'"},
      {R"(<Button><Set target="Nope"/></Button>)", "has no 'Nope'"},
      {R"(<Grid columns="0"/>)", "column"},
      {"<TestLoop/>", "contains itself"},
      {"<Box w=1/>", "attribute"},
  };
  for (const auto& [xml, message] : cases) {
    const std::string text = fmt::format("<Box>\n{}\n</Box>", xml);
    EXPECT_THAT([&] { BuildTemplate(text, "bad.xml"); },
                ThrowsMessage<ContentError>(AllOf(HasSubstr("bad.xml:2:"), HasSubstr(message))))
        << xml;
  }

  AddLibrary(R"(<Library><Template name="UI_TestBad"><Nope/></Template><Sprite name="test_bad" glyph="x"/></Library>)",
             "library.xml");
  // It is set up after the library is added, so the two errors it counts are those raised by the
  // lookups below. Faults in a library are reported there and give a null result, whereas
  // BuildTemplate throws.
  ExpectedError error("library.xml:1:");
  EXPECT_FALSE(FindTemplate("UI_TestBad"));
  EXPECT_FALSE(FindSprite("test_bad"));
  EXPECT_EQ(error.Count(), 2);
}

TEST_F(Templates, EverySpriteOfTheContentIsDrawn) {
  // A lookup gives null for a sprite that cannot be made, as the test above shows, so going
  // through all the names finds broken definitions in the content.
  for (const std::string& name : SpriteNames()) EXPECT_TRUE(FindSprite(name)) << name;
  EXPECT_EQ(SpritesOfSheet("Showcase").size(), 4);
  // Loading by name ignores case and gives the same sprite object as the lookup.
  EXPECT_EQ(Assets::Load<Sprite>("SHOW_GEM"), FindSprite("show_gem"));
}

}  // namespace
}  // namespace tavu::gui
