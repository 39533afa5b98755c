/*
 * Pins down text handling by tables of inputs and exact results: splitting, number parsing and
 * formatting, UTF-8 and UTF-16, dates and JSON. Failed parsing shows as an empty optional, except
 * for a malformed JSON document, which throws. Values beyond a type's range are refused when
 * parsed from plain text, but clamped by date arithmetic and by JSON's integer reading.
 */
#include "engine/core/text.h"

#include <gmock/gmock.h>

#include "engine/core/date_time.h"
#include "engine/core/json.h"

namespace tavu {
namespace {

using testing::ElementsAre;

TEST(Text, SplitsAndReplaces) {
  // Each separator yields one more piece, so three commas give four, the empty ones included.
  EXPECT_THAT(Split(",a,,b", ','), ElementsAre("", "a", "", "b"));
  EXPECT_THAT(Split("", ','), ElementsAre(""));
  EXPECT_THAT(SplitAny("(1,2)(3)", "(,)", EmptyPieces::Drop), ElementsAre("1", "2", "3"));
  // Replaced text is not searched again, or this would not end.
  EXPECT_EQ(Replace("aaa", "a", "aa"), "aaaaaa");
  EXPECT_EQ(Replace("abc", "", "x"), "abc");
  EXPECT_EQ(Trim(" \n "), "");
}

TEST(Text, ParsesOnlyWholeNumbers) {
  EXPECT_EQ(TryParseInt(" +12 "), 12);
  EXPECT_EQ(TryParseFloat("-.5e1"), -5.0f);
  // The last entry is one more than the largest int.
  for (const char* bad : {"", "-", "+-1", "1.5", "1x", "2147483648"}) EXPECT_FALSE(TryParseInt(bad)) << bad;
  for (const char* bad : {"nan", "-inf", "1,5", "1e99"}) EXPECT_FALSE(TryParseFloat(bad)) << bad;
}

TEST(Text, FormatsNumbers) {
  // Each row holds a value, a pattern and the expected text. Without a pattern, seven significant
  // digits are kept, so 12345678 needs an exponent. The float 0.005f lies slightly below 0.005 yet
  // gives 0.01, so rounding must follow its short decimal form. A negative number that rounds to
  // zero loses its sign.
  const std::tuple<float, const char*, const char*> cases[] = {
      {0.1f + 0.2f, "", "0.3"},
      {1234567, "", "1234567"},
      {12345678, "", "1.234568E+07"},
      {0.00001f, "", "1E-05"},
      {-0.0f, "", "0"},
      {12.345f, "#.##", "12.35"},
      {0.5f, "#.##", ".5"},
      {0, "#.##", ""},
      {0.5f, "#", "1"},
      {9.996f, "f2", "10.00"},
      {-0.001f, "F2", "0.00"},
      {0.005f, "f2", "0.01"},
      {1.095f, "f2", "1.10"},
      {-1234.56f, "n1", "-1,234.6"},
      {7, "00", "07"},
  };
  for (const auto& [value, pattern, expected] : cases) EXPECT_EQ(FormatNumber(value, pattern), expected);
  EXPECT_EQ(FormatNumber(171, "X4"), "00AB");
  // Doubled braces give single ones, while a placeholder without an argument and an unclosed brace
  // stay as written.
  EXPECT_EQ(FormatText("{1}({0:D2},{2:f2}) {{0}} {7} {", 5, "x", 0.25f), "x(05,0.25) {0} {7} {");
}

TEST(Text, CountsUtf16UnitsAndSurvivesBadBytes) {
  // The emoji lies outside the basic plane and counts as two units: 1 + 1 + 2.
  EXPECT_EQ(Utf16Length("a龙😀"), 4);
  // The two units are the second character and the first half of the emoji; the half is dropped,
  // as it cannot be encoded.
  EXPECT_EQ(Utf16Substring("a龙😀b", 1, 2), "龙");
  EXPECT_EQ(Utf16Substring("a龙😀b", 2), "😀b");
  EXPECT_EQ(EncodeUtf8(DecodeUtf8("é龙😀")), "é龙😀");
  // Each invalid byte gives one replacement character, and so does the sequence cut off at the
  // end.
  EXPECT_EQ(DecodeUtf8("\xC0\x80z\xE9"), U"\uFFFD\uFFFDz\uFFFD");
}

TEST(DateTime, ParsesFormatsAndCounts) {
  const DateTime time(2024, 2, 29, 17, 5, 0);
  for (const char* text :
       {"2024-02-29 17:05:00", "2024/2/29T17:05", "02/29/2024 17:05:00.0", " 2024-02-29  17:05:00.00000001 "}) {
    EXPECT_EQ(DateTime::TryParse(text), time) << text;
  }
  for (const char* bad : {"", "0", "2023-02-29", "0000-00-00 00:00:00", "2024-01-01 24:00", "2024-01-01 1:-1",
                          "2024-01-01 1:00 2", "2024-01-01 1:00:00.5x", "2024-01-01-1", "2024-01-99999999999"}) {
    EXPECT_FALSE(DateTime::TryParse(bad)) << bad;
  }
  EXPECT_EQ(time.DayOfWeek(), Weekday::Thursday);
  // 2025 has no 29 February, so the day drops to the 28th. The digits in the pattern are literal
  // text, since the time itself is 17:05.
  EXPECT_EQ(time.AddMonths(12).ToString("yyyy-MM-dd 05:00:00"), "2025-02-28 05:00:00");
  EXPECT_EQ(DateTime::FromUnixSeconds(0).Ticks(), 621'355'968'000'000'000);
  // Results outside the years 1 to 9999 stop at the nearest end.
  EXPECT_EQ(DateTime().AddHours(-5).ToString(), "0001-01-01 00:00:00");
  EXPECT_EQ(time.AddDays(1e30).ToString(), "9999-12-31 23:59:59");
}

TEST(Json, ReadsBackWhatItWrites) {
  JsonWriter writer;
  // The byte 0xFF is not valid UTF-8, so it reads back as the replacement character.
  writer.BeginObject().Member("z", "a\"\n\xFF").Key("list").BeginArray().Value(0.1f).Value(1e30).Value("12");
  writer.EndArray().Member("a", true).EndObject();

  const JsonDocument document(writer.Text());
  EXPECT_EQ(document.Root().Members()[0].value.AsString(), "a\"\n\uFFFD");
  const std::vector<JsonValue> items = document["list"].Items();
  EXPECT_EQ(items[0].AsFloat(), 0.1f);
  // 1e30 is clamped to the int range, and the string "12" on the next line is read as a number.
  EXPECT_EQ(items[1].AsInt(), INT32_MAX);
  EXPECT_EQ(items[2].AsInt(), 12);
  // Looking inside an absent member is allowed; the fallback surfaces only when a value is asked
  // for.
  EXPECT_EQ(document["absent"]["deeper"].AsInt(-1), -1);
  EXPECT_THROW(JsonDocument("[1,"), JsonError);
}

}  // namespace
}  // namespace tavu
