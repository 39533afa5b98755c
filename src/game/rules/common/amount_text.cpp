/*
 * Turns numbers into the short texts that the interface shows, and passes the checks of typed
 * names on to NameRules. Large amounts take one of two routes by the distribution's language:
 * thousands, millions and billions for English, or units of 1e4 and 1e8 whose words come from the
 * message table. The functions keep no state, but the message texts and the language are read at
 * each call.
 */
#include "game/rules/common/amount_text.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/name_rules.h"
#include "data/prototype_storage.h"
#include "engine/core/text.h"
#include "game/rules/common/colors.h"
#include "shell/deployment.h"

namespace tavu::UIFeatureCommon {
namespace {

constexpr MessageId kTenThousands{4812};
constexpr MessageId kHundredMillions{4813};
constexpr int kDiscountLabels = 9400;
constexpr int kMaxDiscount = 9;

/// Where each style goes over to its next unit.
constexpr float section1 = 1e6f, section2 = 1e8f, section3 = 1e12f;
constexpr double section1_en = 1e3, section2_en = 1e6, section3_en = 1e9;

std::string RoundedText(float value, float scale) { return ToText(Round(value * scale) / scale); }

}  // namespace

std::string NameTimes(std::string_view name, int amount) {
  return std::string(name) + std::string(DataParserHelper::no_breaking_space) +
         DataParserHelper::getMessage(Messages::kTimes) + ToText(amount);
}

std::string GetAmountStyle(double val) {
  if (Deployment::Current().distribution.languageType == NqLanguageType::ENG) return GetAmountStyle_en(val);
  // The thresholds are compared in float. An amount of 1234567 becomes 123.4567 of the 1e4 unit,
  // which ParseAmount shows as 123.5. Amounts below 1e6, negative ones included, and those from
  // 1e12 on are written without a unit.
  const auto amount = static_cast<float>(val);
  if (amount < section1) return ToText(amount);
  if (amount < section2) return ParseAmount(amount / 1e4f, DataParserHelper::getMessage(kTenThousands));
  if (amount < section3) return ParseAmount(amount / 1e8f, DataParserHelper::getMessage(kHundredMillions));
  return ToText(val);
}

std::string GetAmountStyle_en(double val) {
  if (val < section1_en) return ToText(static_cast<float>(val));
  constexpr std::pair<double, std::string_view> units[] = {{section1_en, "K"}, {section2_en, "M"}, {section3_en, "B"}};
  for (std::size_t i = 0; i < std::size(units); ++i) {
    const bool last = i + 1 == std::size(units);
    // Goes on to the largest unit that the value reaches; the last unit takes whatever is left, so
    // 2.5e12 is "2500B".
    if (!last && val >= units[i + 1].first) continue;
    // Counted in tenths of the unit, so that a half is exact; a figure that rounds to 1000 of its unit is one of the
    // next ("1M", not "1000K").
    const double tenths = std::nearbyint(val / (units[i].first / 10));
    // 999960 comes to 10000 tenths of a thousand and moves on, where it makes 10 tenths of a
    // million, "1M".
    if (!last && tenths >= 10000) continue;
    return ToText(tenths / 10).append(units[i].second);
  }
  return {};
}

std::string ParseAmount(float f, std::string_view levDesc) {
  for (const float scale : {1000.0f, 100.0f, 10.0f, 1.0f}) {
    // The limits are 10, 100, 1000 and 10000, so each further digit before the point costs one
    // decimal: 9.8765 keeps three and gives 9.877, 123.4567 keeps one.
    if (f < 10000 / scale) return RoundedText(f, scale).append(levDesc);
  }
  return {};
}

std::string SignedText(int number) { return (number > 0 ? "+" : "") + ToText(number); }

std::string GetCountColorInfo(int cur, int max) {
  const std::string text = fmt::format("{}/{}", cur, max);
  return cur < max ? UIFeatureColor::NotEnoughItems(text) : text;
}

std::string GetDiscountStr(float disc) {
  if (disc > kMaxDiscount) return {};
  // Part tenths round up and the lowest label is that of 1: 8.5 takes message 9409, while 0.3 and
  // 0 both take 9401.
  return DataParserHelper::getMessage(kDiscountLabels + std::max(1, CeilToInt(disc)));
}

float CalWordsLength(std::string_view str) { return NameRules::Width(str); }

// Counts UTF-16 units, so a character outside the basic plane, such as most emoji, counts as 2.
int GetCharCount(std::string_view text) { return Utf16Length(text); }

bool IsLegalWord(std::string_view str) { return NameRules::HasRefusedCharacter(str); }

bool IsSensitiveWord(std::string_view str) { return NameRules::HasForbiddenWord(PrototypeStorage::Instance(), str); }

}  // namespace tavu::UIFeatureCommon
