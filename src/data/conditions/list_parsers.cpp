/*
 * Parses number lists, ranges, pairs and stat bonuses from configuration texts, and formats
 * bonuses for display. Pairs and display texts share SplitEntries, which accepts several
 * separators, while ParseBonuses reads bonuses under a stricter grammar of its own. Most public
 * functions only put a cache for each thread in front of their parser. String lists and display
 * texts are made anew on each call, and display texts also depend on the function given to
 * SetStatDisplayTypes.
 */
#include <cstdint>
#include <optional>
#include <utility>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_short.h"
#include "data/conditions/parse_support.h"
#include "engine/core/text.h"

namespace tavu::DataParserHelper {
namespace {

// No table needs a list near this long; it keeps a corrupt span from taking all memory.
constexpr std::int64_t kLongestIntList = 1'000'000;

// A local static exists as soon as it is first asked for, so the function can be set at any point
// of startup. It is empty until then.
std::function<ActorStatDisplayType(ActorStatType)>& StatDisplayTypes() {
  static std::function<ActorStatDisplayType(ActorStatType)> display_type_of;
  return display_type_of;
}

// Expands spans in place: "1,3~5,7" gives 1, 3, 4, 5, 7. A span that runs backwards, such as
// "5~3", adds nothing.
std::vector<int> ParseInts(std::string_view text) {
  std::vector<int> numbers;
  for (const std::string& item : getStringListFromString(text)) {
    // Without this an empty item would be read as the number 0.
    if (item.empty()) continue;
    // A plain number gives a single piece, which then serves as both bounds and is added once.
    const std::vector<std::string> bounds = Split(item, '~');
    if (bounds.size() > 2) continue;
    // In 64 bits the difference of two int bounds cannot overflow, and the loop can step past the
    // largest int and end.
    const std::int64_t first = ParseInt(bounds.front());
    const std::int64_t last = ParseInt(bounds.back());
    // Skips the whole span instead of cutting it. With an empty list "1~1000000" still fits, as 0
    // + 999,999 is below the limit, but "0~1000000" is left out.
    if (std::ssize(numbers) + last - first >= kLongestIntList) continue;
    for (std::int64_t number = first; number <= last; ++number) numbers.push_back(static_cast<int>(number));
  }
  return numbers;
}

std::vector<float> ParseFloats(std::string_view text) {
  std::vector<float> numbers;
  // Unlike in the integer list, an empty item is kept as 0: "1,,2" gives 1, 0, 2, so later items
  // keep their positions.
  for (const std::string& item : getStringListFromString(text)) numbers.push_back(ParseFloat(item));
  return numbers;
}

// "(0.5~1.5)", "0.5,1.5" and "0.5-1.5" mean the same. Any other number of bounds gives 0 to 0.
float_range ParseRange(std::string_view text) {
  const std::vector<std::string> bounds = SplitAny(Without(text, "()"), "~,-");
  return bounds.size() == 2 ? float_range{ParseFloat(bounds[0]), ParseFloat(bounds[1])} : float_range{};
}

/// The parts of each entry of "(a,b)&(c*d),(e,f,g)".
std::vector<std::vector<std::string>> SplitEntries(std::string_view text) {
  std::vector<std::vector<std::string>> entries;
  // Brings all joints between entries to ")(" and splits there. "(a,b)&(c*d),(e,f,g)" becomes
  // "(a,b)(c*d)(e,f,g)" and then "(a,b", "c*d" and "e,f,g)"; the outer brackets left over are
  // removed below.
  for (const std::string& entry : Split(Replace(Without(text, "&"), "),", ")"), ")(", EmptyPieces::Drop)) {
    entries.push_back(SplitAny(Without(entry, "()"), "*,"));
  }
  return entries;
}

std::vector<id_and_num> ParseIdsAndNums(std::string_view text) {
  std::vector<id_and_num> pairs;
  for (const auto& parts : SplitEntries(text)) {
    // Parts after the second are ignored, so "(1001,5,9)" reads as 1001 and 5.
    if (parts.size() >= 2) pairs.push_back({EnumShort::ReadId(parts[0]), ParseInt(parts[1])});
  }
  return pairs;
}

std::vector<id_and_float> ParseIdsAndFloats(std::string_view text) {
  std::vector<id_and_float> pairs;
  for (const auto& parts : SplitEntries(text)) {
    // Stricter than the whole-number pairs: an entry with a third part is skipped.
    if (parts.size() == 2) pairs.push_back({EnumShort::ReadId(parts[0]), ParseFloat(parts[1])});
  }
  return pairs;
}

// True for an empty text as well, so callers that need a digit test for that first.
bool IsDigits(std::string_view text) { return text.find_first_not_of("0123456789") == std::string_view::npos; }

/// A whole number, or one digit with a fraction: "12.5" is no bonus value.
bool IsBonusValue(std::string_view text) {
  if (text.empty() || !IsDigits(text.substr(0, 1))) return false;
  // Skips the first digit, and a point directly behind it, then wants digits only. "0.25" leaves
  // "25" and passes; "12.5" leaves "2.5" and fails on its point.
  return IsDigits(text.substr(text.substr(1).starts_with('.') ? 2 : 1));
}

// Either the whole entry fits or it gives nothing. The stat has to be written in digits, as short
// words are not looked up here, and signs are refused.
std::optional<AttribData> ParseBonus(std::string_view entry) {
  const std::vector<std::string> parts = Split(entry, ',');
  if (parts.size() != 2 && parts.size() != 3) return std::nullopt;
  if (parts[0].empty() || !IsDigits(parts[0]) || !IsBonusValue(parts[1])) return std::nullopt;
  // The modifier type that holds when the entry has no third part.
  AttribData bonus{static_cast<ActorStatType>(ParseInt(parts[0])), ParseFloat(parts[1]),
                   StatModifierType::StatModifierBaseAdd};
  if (parts.size() == 3) {
    // The modifier type is exactly one digit.
    if (parts[2].size() != 1 || !IsDigits(parts[2])) return std::nullopt;
    bonus.modType = static_cast<StatModifierType>(ParseInt(parts[2]));
  }
  return bonus;
}

std::vector<AttribData> ParseBonuses(std::string_view text) {
  std::vector<AttribData> bonuses;
  std::vector<std::string> pieces = Split(text, ')');
  pieces.pop_back();  // Nothing closes the last.
  for (const std::string_view piece : pieces) {
    // Takes the innermost opening bracket, so joiners and other text in front of an entry are
    // ignored: "&(7,0.25" yields "7,0.25".
    const std::size_t open = piece.rfind('(');
    if (open == std::string_view::npos) continue;
    if (const std::optional<AttribData> bonus = ParseBonus(piece.substr(open + 1))) bonuses.push_back(*bonus);
  }
  return bonuses;
}

// Needs at least two parts, which the caller checks. A value that is not a percentage is returned
// exactly as the table writes it.
std::string BonusText(int stat, const std::vector<std::string>& parts) {
  // Calling an empty std::function throws, so it is tested first. Until one is set, no stat counts
  // as a percentage.
  const bool percentage_stat =
      StatDisplayTypes() && StatDisplayTypes()(static_cast<ActorStatType>(stat)) == ActorStatDisplayType::Percentage;
  float value = ParseFloat(parts[1]);
  // For a percentage stat, 0.25 is shown as "25%".
  if (parts.size() == 2) return percentage_stat ? ToText(value * 100) + "%" : parts[1];

  using enum StatModifierType;
  const auto type = static_cast<StatModifierType>(ParseInt(parts[2]));
  if (type == StatModifierBasePercentFinal) {
    // This type is written as a whole factor, and only the part above 1 is shown: 1.5 becomes 0.5
    // and then "50%".
    value -= 1;
  } else if (type != StatModifierBasePercent && type != StatModifierTotalPercent && !percentage_stat) {
    return parts[1];
  }
  std::string text = ToText(value * 100);
  // Keeps the point and one digit, cutting the rest without rounding: "12.55" becomes "12.5".
  if (const std::size_t point = text.find('.'); point != std::string::npos) text.resize(point + 2);
  return text + "%";
}

}  // namespace

const std::vector<int>& getIntListFromString(std::string_view text) {
  thread_local ParseCache cache(ParseInts);
  return cache(text);
}

const std::vector<float>& getFloatListFromString(std::string_view text) {
  thread_local ParseCache cache(ParseFloats);
  return cache(text);
}

// Brackets are removed wherever they stand, and empty items are kept. ParseInts and ParseFloats
// build on this and treat those items differently.
std::vector<std::string> getStringListFromString(std::string_view text) { return Split(Without(text, "()"), ','); }

float_range getRangeFromString(std::string_view text) {
  thread_local ParseCache cache(ParseRange);
  return cache(text);
}

const std::vector<id_and_num>& getIdAndNumsFromString(std::string_view text) {
  thread_local ParseCache cache(ParseIdsAndNums);
  return cache(text);
}

const std::vector<id_and_float>& getIdAndFloatsFromString(std::string_view text) {
  thread_local ParseCache cache(ParseIdsAndFloats);
  return cache(text);
}

const std::vector<AttribData>& GetAttribDataList(std::string_view text) {
  thread_local ParseCache cache(ParseBonuses);
  return cache(text);
}

std::vector<id_and_str> GetIdAndNumStrFromString(std::string_view text) {
  std::vector<id_and_str> texts;
  for (const auto& parts : SplitEntries(text)) {
    // BonusText reads the second part without checking that it exists.
    if (parts.size() < 2) continue;
    const int stat = EnumShort::ReadId(parts[0]);
    texts.push_back({stat, BonusText(stat, parts)});
  }
  return texts;
}

// Replaces any earlier function. Texts already handed out do not change; the next call uses the
// new one.
void SetStatDisplayTypes(std::function<ActorStatDisplayType(ActorStatType)> display_type_of) {
  StatDisplayTypes() = std::move(display_type_of);
}

}  // namespace tavu::DataParserHelper
