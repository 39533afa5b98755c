/*
 * Writes and reads rich-text colour tags, and maps item qualities to colours and sprite names.
 * Colored wraps a text in a tag, while getRawColor and getRawText take the colour or the words
 * back out of such a text. The sprite functions differ in their prefix and name list alone, and
 * share one rule for choosing the entry. Nothing here keeps state.
 */
#include "game/rules/common/colors.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/core/text.h"

namespace tavu {
namespace {

constexpr std::string_view kClosingTag = "</color>";

/// The name for green, blue, purple or orange; the first name stands for any other quality.
std::string ByQuality(ItemQualityType quality, std::string prefix, const std::array<std::string_view, 5>& names) {
  // The distance from White is the index into the names, so Green to Orange must follow White
  // without gaps and in the order of the lists. White itself fails this test and gets entry 0 by
  // the other branch.
  const bool listed = quality >= ItemQualityType::Green && quality <= ItemQualityType::Orange;
  return prefix.append(names[listed ? static_cast<int>(quality) - static_cast<int>(ItemQualityType::White) : 0]);
}

}  // namespace

namespace UIFeatureColor {

std::string Colored(std::string_view text, std::string_view color) {
  return fmt::format("<color={}>{}{}", color, text, kClosingTag);
}

// The colour goes through its hex code, which has no alpha, so transparency is lost.
std::string Colored(std::string_view text, Color color) { return Colored(text, UIFeatureCommon::RGBToHexColor(color)); }

Color getRawColor(std::string_view input) {
  constexpr std::size_t kDigits = 6;
  // Closing tags go first, since one standing ahead of the opening tag would otherwise supply the
  // '>' that is searched for below.
  const std::string text = Replace(input, kClosingTag, "");
  const std::size_t hash = text.find('#');
  const std::size_t end = text.find('>');
  // Six characters must fit between '#' and '>': in "<color=#EDA339>" they stand at 7 and 14,
  // which is enough. A named colour such as "red" has no '#' and gives black.
  if (hash == std::string::npos || end == std::string::npos || end <= hash + kDigits) return Color::Black();
  int rgb = 0;
  const char* const digits = text.data() + hash + 1;
  // All six characters must be hex digits, or the parse stops early and the result is black.
  // EDA339 gives 237, 163 and 57; in an eight-digit code the last two digits are not read.
  if (std::from_chars(digits, digits + kDigits, rgb, 16).ptr != digits + kDigits) return Color::Black();
  return Color::FromBytes(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF);
}

std::string getRawText(std::string_view input) {
  const std::string text = Replace(input, kClosingTag, "");
  const std::size_t start = text.find('<');
  const std::size_t end = text.find('>');
  // A missing '<' is covered too: npos is the largest value, so `end` is below it.
  if (end == std::string::npos || end < start) return text;
  return Replace(text, text.substr(start, end - start + 1), "");
}

}  // namespace UIFeatureColor

namespace UIFeatureCommon {

Color GetQualityColor(AnyQuality quality) {
  switch (quality.type) {
    case ItemQualityType::White:
      return Color::White();
    case ItemQualityType::Green:
      return Color::FromBytes(0, 188, 84);
    case ItemQualityType::Blue:
      return Color::FromBytes(75, 171, 221);
    case ItemQualityType::Purple:
      return Color::FromBytes(221, 100, 229);
    case ItemQualityType::Orange:
      // Red, next, has a colour of its own, though the sprite lists have no entry for it and use
      // their first name.
      return Color::FromBytes(238, 116, 39);
    case ItemQualityType::Red:
      return Color::FromBytes(255, 0, 0);
    default:
      return Color::Black();
  }
}

std::string RGBToHexColor(float r, float g, float b, float /*a*/) {
  // Clamping keeps each channel to two hex digits, and the fraction is dropped: 0.5 gives 127.5,
  // then 127, written 7F.
  const auto byte = [](float channel) { return FloorToInt(Clamp01(channel) * 255); };
  return fmt::format("#{:02X}{:02X}{:02X}", byte(r), byte(g), byte(b));
}

std::string GetQualityImg(AnyQuality quality) {
  return ByQuality(quality.type, "UI_Frame_Icon_equip_", {"White", "Green", "Blue", "purple", "Orange"});
}

std::string GetPetQualityImg(AnyQuality quality) {
  return ByQuality(quality.type, "UI_Pet_CardFrame_", {"White", "Green", "Blue", "Purple", "Orange"});
}

std::string GetPetSeekSkillAndAttrQualityImg(AnyQuality quality) {
  return ByQuality(quality.type, "Icon_Skill_Pet_Frame_", {"W", "G", "B", "P", "O"});
}

std::string GetStampQualityImg(AnyQuality quality) {
  // White and unlisted qualities share the green frame here, as the first name is "Green".
  return ByQuality(quality.type, "UI_Frame_Icon_TSYJ_", {"Green", "Green", "Blue", "Purple", "Orange"});
}

std::string GetStampQualityImg1(AnyQuality quality) {
  return ByQuality(quality.type, "UI_Frame_Icon_TSYJ_grade", {"2", "2", "2", "3", "4"});
}

}  // namespace UIFeatureCommon
}  // namespace tavu
