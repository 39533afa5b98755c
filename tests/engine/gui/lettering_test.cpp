/*
 * Checks sprites made of glyphs and words: how icon lists are read, how captions and titles are
 * drawn, and when sprites share a picture. Markup goes in through AddLibrary, and FindSprite then
 * gives the sprite that the recipe describes. Drawn results are judged by the bounds of their
 * visible pixels, so the tests hold whatever the exact letter shapes are. Sprites lie together on
 * pages, so their own pixels are cut out before they are compared.
 */
#include "engine/gui/lettering.h"

#include <fmt/format.h>

#include "engine/assets/assets.h"
#include "engine/gui/font.h"
#include "engine/gui/library.h"
#include "engine/gui/sprite.h"
#include "engine/render/texture.h"
#include "tests/engine/gui/gui_fixture.h"
#include "tests/support/engine/expected_error.h"

namespace tavu::gui {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

constexpr int kSide = 104;

/// The rows and columns that hold any ink, as "left top right bottom", or "none".
std::string InkBounds(const Bitmap& picture, int top = 0) {
  // The bounds start inside out, so the first inked pixel sets all four, and right is still -1 if
  // there was none.
  int left = picture.width, right = -1, first = picture.height, last = -1;
  for (int y = top; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      // Alpha below 32 of 255 is taken for the faint edge of smoothed letters and doesn't count as
      // ink.
      if (picture.Pixel(x, y)[3] < 32) continue;
      left = std::min(left, x), right = std::max(right, x), first = std::min(first, y), last = std::max(last, y);
    }
  }
  return right < 0 ? "none" : fmt::format("{} {} {} {}", left, first, right, last);
}

/// A sprite's own pixels, cut from the page that it shares.
Bitmap PixelsOf(const Sprite& sprite) {
  const Bitmap& page = sprite.texture->Pixels();
  // The sprite's upper edge is at uv.max.y, and the rows of the page are counted downwards from
  // there.
  const int left = RoundToInt(sprite.uv.min.x * page.width), top = RoundToInt(sprite.uv.max.y * page.height);
  Bitmap picture(RoundToInt(sprite.size.x), RoundToInt(sprite.size.y));
  for (int y = 0; y < picture.height; ++y) {
    // Copied row by row, since a row of the page runs on past the sprite into its neighbours.
    std::copy_n(page.Pixel(left, top + y), picture.width * Bitmap::kChannels, picture.Pixel(0, y));
  }
  return picture;
}

using Lettering = GuiTest;

TEST_F(Lettering, IconListsTakeCaptionsAndTitles) {
  AddLibrary(R"(<Library><Icons>test_plain 🐼 test_captioned 🐲 "World Boss"
      test_title "Warrior" test_after 🏆</Icons></Library>)");
  const struct {
    const char* name;
    const char* glyph;
    const char* lettering;
  } cases[] = {
      {"test_plain", "🐼", ""},
      {"test_captioned", "🐲", "World Boss"},
      {"test_title", "", "Warrior"},
      {"test_after", "🏆", ""},
  };
  // The recipe shows how the words were split: a glyph, quoted words or both belong to the name
  // before them, and what is absent stays empty. Finding the sprite then proves that the recipe
  // can be drawn.
  for (const auto& expected : cases) {
    const SpriteRecipe* recipe = Library::Get().FindSprite(expected.name);
    ASSERT_TRUE(recipe) << expected.name;
    EXPECT_EQ(recipe->glyph, expected.glyph) << expected.name;
    EXPECT_EQ(recipe->lettering, expected.lettering) << expected.name;
    EXPECT_TRUE(FindSprite(expected.name)) << expected.name;
  }
}

TEST_F(Lettering, AMalformedListNamesItsFileAndTheWordsLine) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"(test_open 🐼 "World Boss)", "never closed"},
      {R"(test_twice 🐼 "Gifts" "Orphan")", "\"Orphan\" follows no sprite's name"},
      {R"(test_last)", "'test_last' needs a glyph or a quoted title"},
      {R"(test_empty 🐼 "  ")", "'test_empty' has empty lettering"},
  };
  int count = 0;
  for (const auto& [words, message] : cases) {
    const std::string xml =
        fmt::format("<Library>\n  <Icons>test_fine_{} 🐼\n    {}</Icons>\n</Library>", ++count, words);
    EXPECT_THAT([&] { AddLibrary(xml, "icons.xml"); },
                ThrowsMessage<ContentError>(AllOf(HasSubstr("icons.xml:3:"), HasSubstr(message))))
        << words;
  }
  // References and Windows line ends are shorter once read, so the line is counted in the text as read.
  const std::string_view read_shorter =
      "<Library>\r\n  <Icons>test_ref_a &#x1F43C; \"Tom &amp; Jerry\"\r\n    test_ref_b &#x1F409;\r\n"
      "    test_ref_last</Icons>\r\n</Library>";
  EXPECT_THAT([&] { AddLibrary(read_shorter, "icons.xml"); },
              ThrowsMessage<ContentError>(HasSubstr("icons.xml:4: 'test_ref_last' needs a glyph")));
}

TEST_F(Lettering, ACaptionLiesBeneathItsGlyphInsideTheSprite) {
  // A caption too long for one legible line takes room from its glyph for a second.
  EXPECT_LT(lettering::CaptionedGlyphSide("World Boss", kSide), lettering::CaptionedGlyphSide("Arena", kSide));
  for (const std::string_view caption : {"Arena", "World Boss", "Adventurer Quests"}) {
    const int glyph_side = lettering::CaptionedGlyphSide(caption, kSide);
    // However many lines the caption takes, the glyph must keep at least a quarter of the side, 26
    // of 104.
    EXPECT_GE(glyph_side, kSide / 4) << caption;
    const Bitmap glyph = font::RasterizeEmoji(U'🐲', glyph_side).picture;
    ASSERT_FALSE(glyph.bytes.empty());
    const Bitmap picture = lettering::DrawCaptioned(glyph, caption, kSide);
    ASSERT_EQ(picture.width, kSide);
    ASSERT_EQ(picture.height, kSide);
    int left = 0, top = 0, right = 0, bottom = 0;
    // The search starts below the glyph, so only the caption is measured. Without ink the text is
    // "none", from which no number can be read, and the assertion fails.
    ASSERT_EQ(std::sscanf(InkBounds(picture, glyph.height).c_str(), "%d %d %d %d", &left, &top, &right, &bottom), 4)
        << caption;
    // Inked below the glyph, centred, and clear of every edge: no letter is cut off.
    EXPECT_GT(left, 0) << caption;
    EXPECT_LT(right, kSide - 1) << caption;
    EXPECT_LT(bottom, kSide - 1) << caption;
    // Compares the empty columns on both sides: with ink from 10 to 93, the right side has 103 -
    // 93 = 10 as well. A difference of 3 allows for letters that don't fill their advance evenly.
    EXPECT_LE(std::abs(left - (kSide - 1 - right)), 3) << caption;
    EXPECT_GT(right - left, kSide / 3) << caption;
  }
}

TEST_F(Lettering, ATitleFillsItsPictureAndIsLegible) {
  const struct {
    int width, height;
  } pictures[] = {{kSide, kSide}, {360, 90}};
  // A square and a picture four times as wide as it is high, so that both width and height get to
  // be the limit.
  for (const auto [width, height] : pictures) {
    for (const std::string_view words : {"Mage", "Assassin", "Questions", "The Maze's Story"}) {
      const Bitmap picture = lettering::DrawTitle(words, width, height);
      ASSERT_EQ(picture.width, width);
      ASSERT_EQ(picture.height, height);
      int left = 0, top = 0, right = 0, bottom = 0;
      ASSERT_EQ(std::sscanf(InkBounds(picture).c_str(), "%d %d %d %d", &left, &top, &right, &bottom), 4) << words;
      EXPECT_GT(left, 0) << words;
      EXPECT_GT(top, 0) << words;
      EXPECT_LT(right, width - 1) << words;
      EXPECT_LT(bottom, height - 1) << words;
      // As wide as the words allow, or as tall: short words in a wide picture are bound by its height.
      EXPECT_TRUE(right - left > width * 2 / 3 || bottom - top > height / 2) << words << " in " << width;
      // Words set too small would pass for wide ones, so the ink must also be higher than a sixth:
      // 17 rows of 104, or 15 of 90.
      EXPECT_GT(bottom - top, height / 6) << words;
    }
  }
}

TEST_F(Lettering, ALetteredSpriteDrawsItsWordsAtItsOwnSize) {
  AddLibrary(R"(<Library><Icons>test_bare 🐲 test_named 🐲 "World Boss" test_word "Rules"</Icons></Library>)");
  const Ref<Sprite> bare = FindSprite("test_bare"), named = FindSprite("test_named"), word = FindSprite("test_word");
  ASSERT_TRUE(bare && named && word);
  EXPECT_EQ(named->size, bare->size);
  EXPECT_EQ(word->size, bare->size);
  // The caption's band holds ink where the bare glyph's picture holds the glyph's lower half.
  const int band = lettering::CaptionedGlyphSide("World Boss", RoundToInt(bare->size.y)) + 2;
  EXPECT_NE(InkBounds(PixelsOf(*named), band), "none");
  // The bare glyph has ink in this band too, so finding some is not enough: its bounds must differ
  // from those of the glyph alone.
  EXPECT_NE(InkBounds(PixelsOf(*named), band), InkBounds(PixelsOf(*bare), band));
  EXPECT_NE(InkBounds(PixelsOf(*word)), "none");
}

TEST_F(Lettering, ATitleTakesTheSizeItIsGiven) {
  AddLibrary(R"(<Library><Icons size="360 90">test_banner "Warrior"</Icons></Library>)");
  const Ref<Sprite> banner = FindSprite("test_banner");
  ASSERT_TRUE(banner);
  EXPECT_EQ(banner->size, Vec2(360, 90));
  // Only words fill a picture of any shape, and a size is two numbers.
  const struct {
    const char* name;
    const char* list;
    const char* error;
  } cases[] = {
      {"test_glyph_sized", R"(size="360 90">test_glyph_sized 🐲)", "only a title takes a size"},
      {"test_caption_sized", R"(size="360 90">test_caption_sized 🐲 "Arena")", "only a title takes a size"},
      {"test_one_number", R"(size="360">test_one_number "Mage")", "'360' is no size"},
      {"test_no_width", R"(size="0 90">test_no_width "Mage")", "'0 90' is no size"},
  };
  for (const auto& [name, list, message] : cases) {
    // A bad size doesn't stop the library from loading. The error comes when the sprite is asked
    // for, so the expectation is set up only after this line, and it must be reported just once.
    AddLibrary(fmt::format("<Library>\n  <Icons {}</Icons>\n</Library>", list), "sized.xml");
    ExpectedError error(message);
    EXPECT_FALSE(FindSprite(name)) << name;
    EXPECT_EQ(error.Count(), 1) << name;
  }
}

TEST_F(Lettering, SpritesDrawnAlikeShareOnePictureAndKeepTheirOwnNameAndBorder) {
  AddLibrary(R"(<Library>
      <Sprite name="test_red" glyph="🐼" tint="#ff0000"/>
      <Sprite name="test_alias" like="test_red"/>
      <Sprite name="test_sliced" like="test_red" border="10"/>
      <Sprite name="test_green" like="test_red" tint="#00ff00"/>
      <Sprite name="test_plain" glyph="🐼"/>
      <Icons>test_listed 🐼 test_dragon 🐲</Icons></Library>)");
  // The alias is asked for before the sprite that it is like.
  const Ref<Sprite> alias = FindSprite("test_alias");
  ASSERT_TRUE(alias);
  const struct {
    const char* name;
    const char* alike;
    Edges border;
  } cases[] = {
      {"test_red", "test_alias", {}},
      {"test_sliced", "test_alias", {10, 10, 10, 10}},
      {"test_green", "", {}},
      {"test_plain", "", {}},
      {"test_listed", "test_plain", {}},
      {"test_dragon", "", {}},
  };
  for (const auto& expected : cases) {
    const Ref<Sprite> sprite = FindSprite(expected.name);
    ASSERT_TRUE(sprite) << expected.name;
    EXPECT_EQ(sprite->name, expected.name);
    EXPECT_EQ(sprite->border, expected.border) << expected.name;
    // Sprites that should be like no other are held against the alias, so the same comparison
    // below serves both kinds.
    const Ref<Sprite> alike = FindSprite(*expected.alike ? expected.alike : "test_alias");
    // Different sprites can lie on the same page, so an equal texture isn't enough: the place on
    // it must be equal too.
    const bool shared = sprite->texture == alike->texture && sprite->uv.min == alike->uv.min;
    EXPECT_EQ(shared, *expected.alike != 0) << expected.name;
    // A place of its own could still hold the same drawing, so the pixels are compared as well.
    if (!*expected.alike) EXPECT_NE(PixelsOf(*sprite).bytes, PixelsOf(*alias).bytes) << expected.name;
  }
  // The border that test_sliced adds must not leak into the sprite that it shares a picture with.
  EXPECT_EQ(alias->border, Edges{});
  // Any spelling of a name, asked again and again, gives its one sprite.
  for (int again = 0; again < 2; ++again) EXPECT_EQ(FindSprite("TEST_Red"), FindSprite("test_red"));
}

}  // namespace
}  // namespace tavu::gui
