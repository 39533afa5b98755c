#include "engine/gui/text.h"

#include <array>
#include <cmath>
#include <functional>

#include <fmt/format.h>

#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "engine/gui/template.h"
#include "engine/gui/text_layout.h"
#include "tests/engine/gui/gui_fixture.h"

namespace tavu::gui {
namespace {

using TextTest = GuiTest;

/// The lines, parted by '|'.
std::string LinesOf(const TextLayout& layout) {
  std::vector<std::string> lines;
  for (const TextLine& line : layout.lines) {
    std::string& shown = lines.emplace_back();
    for (std::size_t i = line.begin; i < line.end; ++i) AppendCodePoint(shown, layout.letters[i].character);
  }
  return Join(lines, "|");
}

/// The lines of text wrapped to the width of `ruler`.
std::string Wrapped(std::string_view text, std::string_view ruler, LineFill fill = LineFill::Greedy) {
  const float width = BreakIntoLines(ParseText(ruler, {}, true), 0, 24).size.x;
  return LinesOf(BreakIntoLines(ParseText(text, {}, true), width, 24, 1, fill));
}

TEST_F(TextTest, WrapsWhereAReaderExpects) {
  EXPECT_EQ(Wrapped("one two one", "one two"), "one two |one");
  EXPECT_EQ(Wrapped("one\u00A0two", "one tw"), "one |two");
  EXPECT_EQ(Wrapped("Needs VIP \u20603", "Needs VIP"), "Needs |VIP \u20603") << "a joiner keeps a word to its figure";
  EXPECT_EQ(Wrapped("a\n\nb\n", "wide"), "a||b|");
  EXPECT_EQ(Wrapped("0000000", "000"), "000|000|0");
  EXPECT_EQ(Wrapped("well-known", "well-kno"), "well-|known");
  EXPECT_EQ(Wrapped("勇敢的，冒险者", "勇敢的"), "勇敢|的，冒|险者");
  EXPECT_EQ(Wrapped("WW", "i"), "W|W");
}

// A word too long for any line is split wherever it must; it starts beside the words before it where that spares the
// text a line, and on a line of its own where it takes as many either way.
TEST_F(TextTest, AWordTooLongForALineSparesTheTextALine) {
  EXPECT_EQ(Wrapped("Gold WWWWWWWWW", "WWWWWW"), "Gold WWW|WWWWWW");
  EXPECT_EQ(Wrapped("Gold WWWWWWW of old", "WWWWWW"), "Gold WWW|WWWW of |old");
  EXPECT_EQ(Wrapped("Gold WWWWWWWWWWWW", "WWWWWW"), "Gold |WWWWWW|WWWWWW");
  EXPECT_EQ(Wrapped("Gold WWWWWW", "WWWWWW"), "Gold |WWWWWW") << "a word that fits a line stays whole";
  EXPECT_EQ(Wrapped("Gold\nWWWWWWWWW", "WWWWWW"), "Gold|WWWWWW|WWW");
  EXPECT_EQ(Wrapped("Gold WWWWWWWWW", "WWWWWW", LineFill::Balanced), "Gold WWW|WWWWWW");
}

// Spaces before a line feed or a wrap take no room, so they neither widen a line nor shrink its letters; a text's own
// last spaces are kept, as a gap before what stands after it.
TEST_F(TextTest, SpacesThatEndALineTakeNoRoom) {
  const auto width = [](std::string_view text) { return BreakIntoLines(ParseText(text, {}, true), 0, 24).size.x; };
  EXPECT_EQ(width("Gold  \nGems"), width("Gold\nGems"));
  EXPECT_EQ(width("Gems\nGold \n"), width("Gems\nGold"));
  EXPECT_GT(width("Gold "), width("Gold"));
  const Handle<SceneObject> shown =
      Show(fmt::format(R"(<Box><Text name="Label" font-size="24" size="{} 200"/></Box>)", width("Gems")));
  Text& text = *shown->FindInTree("Label")->GetComponent<Text>();
  text.SetText("Gems  \nGo");
  const TextLayout drawn = text.FittedLayout();
  EXPECT_EQ(drawn.letters[0].style.size, 24);
  EXPECT_EQ(drawn.size.x, width("Gems"));
}

// A name that runs onto a second line reads as two halves, not as all that fit and a letter left over.
TEST_F(TextTest, BalancedLinesAreAsEvenAsTheirBreaksAllow) {
  struct Case {
    const char* text;
    const char* ruler;
    const char* greedy;
    const char* balanced;
  };
  const Case cases[] = {
      {"Aria", "WWWWWW", "Aria", "Aria"},
      {"WWWWWWWWWWWW", "WWWWWWWWWWW", "WWWWWWWWWWW|W", "WWWWWW|WWWWWW"},
      {"WWWWWWWWWWWW", "WWWWWWW", "WWWWWWW|WWWWW", "WWWWWW|WWWWWW"},
      // A space is where it breaks, rather than inside a word, and the one nearest the middle.
      {"Ann WWWWWWWW", "Ann WWWWWWW", "Ann |WWWWWWWW", "Ann |WWWWWWWW"},
      {"Sir Wilfred of Wool", "Sir Wilfred of W", "Sir Wilfred of |Wool", "Sir Wilfred |of Wool"},
      // Each CJK character is a place to break.
      {"勇敢的冒险者之王", "勇敢的冒险者之", "勇敢的冒险者之|王", "勇敢的冒|险者之王"},
      {"000000000", "0000", "0000|0000|0", "000|000|000"},
      {"WWW\nWWWWWWWWW", "WWWWWWWW", "WWW|WWWWWWWW|W", "WWW|WWWWW|WWWW"},
      // A word that fits on a line stays whole, and a figure doesn't stand alone below the words it ends.
      {"Professions: opens at level 10.", "opens at level", "Professions: |opens at level |10.",
       "Professions: |opens at |level 10."},
      {"Constellations: opens at level 25.", "Constellations:", "Constellations: |opens at level |25.",
       "Constellations: |opens at |level 25."},
      {"Stamps: opens at level 40.", "Stamps: opens", "Stamps: opens |at level 40.", "Stamps: opens |at level 40."},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(Wrapped(each.text, each.ruler), each.greedy) << each.text;
    EXPECT_EQ(Wrapped(each.text, each.ruler, LineFill::Balanced), each.balanced) << each.text;
  }
}

// A page's paragraphs end on no lone word under a full line; a word split across lines, a lone word after one
// other or a last line of two stay as they are.
TEST_F(TextTest, ProseEndsNoParagraphOnALoneWord) {
  struct Case {
    const char* text;
    const char* ruler;
    const char* prose;
  };
  const Case cases[] = {
      {"A prize waits in it.\nGifts come daily.", "A prize waits in", "A prize waits |in it.|Gifts |come daily."},
      {"Gifts come daily.\nA prize waits in it.", "A prize waits in", "Gifts |come daily.|A prize waits |in it."},
      {"one two three", "one two three", "one two three"},
      {"Wait WWWWWW", "WWWWWW", "Wait |WWWWWW"},
      {"one two WWWWWW", "one two W", "one two |WWWW|WW"},
      {"one two three four five", "one two three", "one two three |four five"},
  };
  for (const Case& each : cases) EXPECT_EQ(Wrapped(each.text, each.ruler, LineFill::Prose), each.prose) << each.text;
}

// Even lines are worth no smaller letters: where they overflow a box that plain ones fit at some size, the plain ones
// are drawn at that size; where they fit as large as the plain ones, they are drawn.
TEST_F(TextTest, BalancedLinesShrinkNoSmallerThanPlainOnes) {
  struct Case {
    const char* text;
    const char* size;
    const char* lines;
    float letters;
  };
  const Case cases[] = {
      // Brought down, a large word would make both lines tall.
      {"<size=36>Gold</size> and <size=36>gems</size> for all", "200 62", "Gold and gems |for all", 36},
      // As large as the plain "Constellations: |opens at level |25.", and the level keeps its figure.
      {"Constellations: opens at level 25.", "80 42", "Constellations: |opens at |level 25.", 11.2f},
      {"Potions: opens at level 20.", "80 42", "Potions: opens |at level 20.", 12},
  };
  for (const Case& each : cases) {
    const Handle<SceneObject> shown = Show(fmt::format(
        R"(<Box><Text name="Label" font-size="16" bold="true" wrap="true" balanced="true" size="{}"/></Box>)",
        each.size));
    Text& text = *shown->FindInTree("Label")->GetComponent<Text>();
    text.SetText(each.text);
    const TextLayout drawn = text.FittedLayout();
    EXPECT_EQ(LinesOf(drawn), each.lines) << each.text;
    EXPECT_NEAR(drawn.letters[0].style.size, each.letters, 0.01f) << each.text;
  }
}

// Smaller letters read better than a word split across lines: a text that fits its box only by splitting one shrinks
// until every word stands whole, and splits one only where none fits whole even at the smallest size, then as large
// as it fits. A player's name keeps the size of the names beside it, in halves.
TEST_F(TextTest, ShrinkingKeepsWordsWholeBeforeSplittingOne) {
  struct Case {
    const char* text;
    /// The box's width, as a share of the width of "Thunderstorm" at the full size, and its height in lines.
    float width;
    int lines;
    bool balanced;
    bool fit;
    bool player_written;
    const char* drawn;
    float letters;
  };
  const Case cases[] = {
      {"Thunderstorm", 0.9f, 2, false, true, false, "Thunderstorm", 18},
      {"Thunderstorm", 0.9f, 2, true, true, false, "Thunderstorm", 18},
      {"Call Thunderstorm", 0.9f, 2, false, true, false, "Call |Thunderstorm", 18},
      {"Call Thunderstorm", 0.9f, 2, true, true, false, "Call |Thunderstorm", 18},
      // Short words still wrap at the full size.
      {"Gold Gems", 0.6f, 2, false, true, false, "Gold |Gems", 20},
      {"Gold Gems", 0.6f, 2, true, true, false, "Gold |Gems", 20},
      // Too long for the box even at the smallest size, the word is split as large as its pieces fit.
      {"Thunderstorm", 0.56f, 2, false, true, false, "Thunde|rstorm", 20},
      {"Thunderstorm", 0.56f, 2, true, true, false, "Thunde|rstorm", 20},
      // A text that doesn't shrink to fit is split as it always was.
      {"Thunderstorm", 0.9f, 2, false, false, false, "Thunderstor|m", 20},
      // A name among others reads at their size.
      {"Thunderstorm", 0.9f, 2, true, true, true, "Thunde|rstorm", 20},
  };
  const float word = BreakIntoLines(ParseText("Thunderstorm", {.size = 20}, true), 0, 20).size.x;
  for (const Case& each : cases) {
    const Handle<SceneObject> shown = Show(
        fmt::format(R"(<Box><Text name="Label" font-size="20" wrap="true" balanced="{}" fit="{}" size="{} {}"/></Box>)",
                    each.balanced, each.fit, word * each.width, std::ceil(20 * font::kLineHeight * each.lines)));
    Text& text = *shown->FindInTree("Label")->GetComponent<Text>();
    text.SetText(each.text);
    text.SetPlayerWritten(each.player_written);
    const TextLayout drawn = text.FittedLayout();
    EXPECT_EQ(LinesOf(drawn), each.drawn) << each.text << " in " << each.width;
    EXPECT_NEAR(drawn.letters[0].style.size, each.letters, 0.01f) << each.text << " in " << each.width;
  }
}

TEST_F(TextTest, TheCjkTypefaceAlsoDrawsLatinLetters) {
  const auto width = [](std::string_view text, Typeface typeface) {
    return BreakIntoLines(ParseText(text, {.typeface = typeface}, true), 0, 24).size.x;
  };
  EXPECT_NE(width("Tavu 42", Typeface::Cjk), width("Tavu 42", Typeface::Latin));
  EXPECT_EQ(width("勇敢的冒险者", Typeface::Cjk), width("勇敢的冒险者", Typeface::Latin));
  Show(R"(<Box><Text name="Label" typeface="Cjk" text="Tavu"/></Box>)");
  EXPECT_EQ(Find<Text>("Label")->GetTypeface(), Typeface::Cjk);
}

TEST_F(TextTest, TagsNestAndWhatIsNoTagIsShown) {
  const auto letters = ParseText("<color=#FF0000FF>a<size=9999><i>b</color>c</i></size>d", {}, true);
  ASSERT_EQ(letters.size(), 4);
  EXPECT_EQ(letters[1].style.color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(letters[1].style.size, 200);
  EXPECT_TRUE(letters[2].style.italic && !letters[2].style.color);
  EXPECT_EQ(letters[3].style.size, 24);
  for (const std::string_view plain : {"1 < 2 > 0", "</b>", "<color=nope>x", "<size=>", "<", "<>", "<sprite=none>"}) {
    EXPECT_EQ(Wrapped(plain, ""), plain);
  }
}

TEST_F(TextTest, PreferredSizesHoldWhileInactiveAndIgnoreShrinking) {
  Show(R"(<Box hidden="true"><Text name="Label" font-size="20" wrap="true" size="80 30"/></Box>)");
  const Handle<Text> text = Find<Text>("Label");
  EXPECT_EQ(text->PreferredHeight(), 24);
  text->SetText("several words <size=40>that</size> wrap");
  EXPECT_EQ(text->PreferredHeight(), 3 * 24 + 48);
  text->GetRect().SetWidth(text->PreferredWidth());
  EXPECT_EQ(text->PreferredHeight(), 48);
}

// A text keeps the sizes it measured until something that they depend on changes: through a setter, by reflection in
// place, or in the library whose colours its tags name.
TEST_F(TextTest, KeptSizesFollowAllThatTheyDependOn) {
  struct Case {
    const char* what;
    std::function<void(Text&)> change;
    /// Made once for the whole program rather than to each text.
    bool once = false;
  };
  const Case cases[] = {
      {"text", [](Text& text) { text.SetText("other words, longer than the first ones"); }},
      {"font size", [](Text& text) { text.SetFontSize(30); }},
      {"bold", [](Text& text) { text.SetBold(true); }},
      {"typeface", [](Text& text) { text.SetTypeface(Typeface::Cjk); }},
      {"rich text", [](Text& text) { text.SetRichText(false); }},
      {"wrapping", [](Text& text) { text.SetWrap(false); }},
      {"balanced lines", [](Text& text) { text.SetBalanced(true); }},
      {"text in place", [](Text& text) { *ObjectRef(text).Field("text").As<std::string>() = "set in its place"; }},
      {"line spacing in place", [](Text& text) { *ObjectRef(text).Field("line_spacing").As<float>() = 2; }},
      {"a colour of the library",
       [](Text&) { AddLibrary(R"(<Library><Colors tavu_test_hue="#ff0000"/></Library>)", "hue.xml"); }, true},
  };
  const auto sizes = [](const Text& text) {
    // The width at the rectangle's own first, while what was kept before the change may still stand.
    return std::array{text.WrappedWidth(), text.PreferredWidth(), text.HeightAt(90), text.HeightAt(200),
                      text.PreferredHeight()};
  };
  const auto show = [&](const char* name) {
    const Handle<SceneObject> box = Show(fmt::format(
        R"(<Box><Text name="{}" font-size="20" wrap="true" size="100 30"
                 text="some words &lt;b&gt;in bold&lt;/b&gt; and &lt;color=tavu_test_hue&gt;a hue&lt;/color&gt;"/></Box>)",
        name));
    return box->FindInTree(name)->GetComponent<Text>();
  };
  for (const Case& each : cases) {
    Text& kept = *show("Kept");
    const auto before = sizes(kept);
    each.change(kept);
    // Measured first with the change made.
    Text& fresh = *show("Fresh");
    if (!each.once) each.change(fresh);
    EXPECT_EQ(sizes(kept), sizes(fresh)) << each.what;
    // Else the case would show nothing.
    EXPECT_NE(sizes(kept), before) << each.what;
  }
}

// The lines' rectangle is where the letters are drawn: a wrapped text is as wide as its longest line, not its box.
TEST_F(TextTest, TheLinesRectangleIsWhereTheLettersAreDrawn) {
  struct Case {
    const char* what;
    const char* attributes;
    const char* text;
  };
  const Case cases[] = {
      {"one line, left", R"(align="left")", "Gold"},
      {"one line past its box", R"(align="left" fit="false")", "A caption far too long for its box"},
      {"wrapped, left", R"(align="left" wrap="true")", "Chipped Sapphire of the Deep"},
      {"wrapped, centred", R"(align="center" wrap="true")", "Chipped Sapphire of the Deep"},
      {"wrapped, right", R"(align="right" wrap="true")", "Chipped Sapphire of the Deep"},
      {"wrapped, top right", R"(align="top-right" wrap="true")", "Chipped Sapphire of the Deep"},
      {"wrapped at line feeds, centred", R"(align="center" wrap="true")", "Evening&#10;Feast"},
      {"empty, centred", R"(align="center" wrap="true")", ""},
  };
  for (const Case& each : cases) {
    const Handle<SceneObject> shown =
        Show(fmt::format(R"(<Box><Text name="Label" size="240 200" {} text="{}"/></Box>)", each.attributes, each.text));
    Text& text = *shown->FindInTree("Label")->GetComponent<Text>();
    const Rect box = text.GetRect().LocalRect(), lines = text.LinesRect();
    EXPECT_EQ(lines.Width(), text.WrappedWidth()) << each.what;
    EXPECT_EQ(lines.Height(), text.PreferredHeight()) << each.what;
    if (!text.Wraps()) EXPECT_EQ(text.WrappedWidth(), text.PreferredWidth()) << each.what;
    const std::vector<GraphicMesh::Vertex>& drawn = text.CurrentMesh().Vertices();
    if (drawn.empty()) {
      EXPECT_EQ(lines.Width(), 0) << each.what;
      EXPECT_EQ(lines.Center().x, box.Center().x) << each.what;
      EXPECT_EQ(lines.Height(), text.HeightOfLines(1)) << each.what;
      continue;
    }
    Rect ink{drawn[0].position, drawn[0].position};
    for (const GraphicMesh::Vertex& vertex : drawn) {
      ink.min = glm::min(ink.min, Vec2(vertex.position));
      ink.max = glm::max(ink.max, Vec2(vertex.position));
    }
    // A glyph's quad stands a little past its advance on either side.
    EXPECT_NEAR(ink.min.x, lines.min.x, 4) << each.what;
    EXPECT_NEAR(ink.max.x, lines.max.x, 4) << each.what;
    EXPECT_GE(ink.min.y, lines.min.y - 2) << each.what;
    EXPECT_LE(ink.max.y, lines.max.y + 2) << each.what;
  }
}

TEST_F(TextTest, ShrinkingKeepsALongLineInsideItsRectangle) {
  Show(R"(<Box><Text name="Label" size="120 30" align="center" text="A caption that is far too long"/></Box>)");
  const auto reach = [&] {
    float widest = 0;
    for (const auto& vertex : Find<Text>("Label")->CurrentMesh().Vertices())
      widest = std::max(widest, vertex.position.x);
    return widest;
  };
  EXPECT_NEAR(reach(), 56, 6);
  Find<Text>("Label")->SetShrinkToFit(false);
  EXPECT_GT(reach(), 120);
}

}  // namespace
}  // namespace tavu::gui
