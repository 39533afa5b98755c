/*
 * Writes numbers as text and fills numbered placeholders. A pattern is read into a Layout of digit
 * counts, the value becomes a Decimal with as many significant digits as its type shows, and
 * ByPattern rounds those digits and assembles the result. Without a pattern, or for a value that
 * is not finite, General does the writing. FormatIndexed hands placeholders to Fill, which reads
 * an argument's text back as a number when a format is given.
 */
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/text.h"

namespace tavu {
namespace {

constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;
constexpr int kMaxPrecision = 99;
constexpr int kDefaultDecimals = 2;

/// A finite number as decimal digits, so that rounding sees 12.345f as 12.345 and not 12.34499.
class Decimal {
 public:
  // The value must be finite, as its text is taken apart at the exponent. 12.345 with 7 digits is
  // written "1.234500e+01", giving the digits 1234500 and a point after 2 of them.
  Decimal(double value, int significant) : negative_(value < 0) {
    const std::string text = fmt::format("{:.{}e}", std::abs(value), significant - 1);
    const std::size_t mark = text.find('e');
    digits_ = text[0] + text.substr(2, mark - 2);
    point_ = ParseInt(text.substr(mark + 1)) + 1;
  }

  // Works on the magnitude, so halves move away from zero. Rounding 9.996 to 2 decimals keeps 999
  // and must raise it: the nines fall away, the digits become 1 and the point moves right, giving
  // 10.00.
  void Round(int decimals) {
    const int keep = point_ + decimals;
    if (keep >= std::ssize(digits_)) return;
    const bool up = Digit(keep) >= '5';
    digits_.resize(std::max(keep, 0));
    if (!up) return;
    digits_ = TrimEnd(digits_, "9");
    if (digits_.empty()) {
      digits_ = "1";
      ++point_;
    } else {
      ++digits_.back();
    }
  }

  /// Empty for a number that was rounded to zero.
  std::string Sign() const { return negative_ && !Trim(digits_, "0").empty() ? "-" : ""; }
  /// Without leading zeros, so empty below one.
  std::string Whole() const { return TrimStart(Digits(0, point_), "0"); }
  std::string Fraction(int decimals) const { return Digits(point_, point_ + decimals); }

 private:
  // Reading 0 outside the stored digits supplies the zeros on both sides: 0.05 has its point at -1
  // and gives the decimals "05".
  char Digit(int index) const { return index >= 0 && index < std::ssize(digits_) ? digits_[index] : '0'; }

  std::string Digits(int first, int end) const {
    std::string result;
    for (int i = first; i < end; ++i) result += Digit(i);
    return result;
  }

  bool negative_;
  std::string digits_;
  int point_;  // How many of the digits stand before the decimal point.
};

struct Layout {
  int min_whole = 1;
  int min_decimals = 0;
  int max_decimals = 0;
  bool grouped = false;
};

// Needs a pattern of at least one character. A missing or unreadable number gives the fallback,
// and "f500" is held to 99.
int PrecisionOf(std::string_view pattern, int fallback) {
  return std::clamp(ParseInt(pattern.substr(1), fallback), 0, kMaxPrecision);
}

Layout LayoutOf(std::string_view pattern) {
  const std::string letter = ToLower(pattern.substr(0, 1));
  if (letter == "d") return {.min_whole = std::max(PrecisionOf(pattern, 1), 1)};
  if (letter == "f" || letter == "n") {
    const int decimals = PrecisionOf(pattern, kDefaultDecimals);
    return {.min_decimals = decimals, .max_decimals = decimals, .grouped = letter == "n"};
  }
  const std::string_view whole = pattern.substr(0, pattern.find('.'));
  const std::string_view fraction = pattern.substr(std::min(whole.size() + 1, pattern.size()));
  // Only '0' demands a digit, so "#.##" writes 0.5 as ".5".
  return {.min_whole = static_cast<int>(std::ranges::count(whole, '0')),
          .min_decimals = static_cast<int>(std::ranges::count(fraction, '0')),
          .max_decimals = static_cast<int>(fraction.size()),
          .grouped = Contains(whole, ",")};
}

std::string General(double value, int significant) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  // Zero is handled apart so that -0.0 shows no sign.
  return value == 0 ? "0" : fmt::format("{:.{}G}", value, significant);
}

std::string ByPattern(double value, int significant, std::string_view pattern) {
  if (pattern.empty() || !std::isfinite(value)) return General(value, significant);
  const Layout layout = LayoutOf(pattern);
  Decimal number(value, significant);
  number.Round(layout.max_decimals);

  std::string whole = fmt::format("{:0>{}}", number.Whole(), layout.min_whole);
  if (layout.grouped) {
    // Going from the right keeps the positions still to come valid, and stopping before 0 avoids a
    // leading comma: "1234567" gets commas at 4, then at 1.
    for (auto at = std::ssize(whole) - 3; at > 0; at -= 3) whole.insert(at, ",");
  }
  // Trailing zeros go first and padding restores the minimum, so "0.0#" writes 2 as "2.0".
  const std::string fraction =
      fmt::format("{:0<{}}", TrimEnd(number.Fraction(layout.max_decimals), "0"), layout.min_decimals);
  return number.Sign() + whole + (fraction.empty() ? "" : "." + fraction);
}

/// `placeholder` is the text between the braces.
std::optional<std::string> Fill(std::string_view placeholder, std::span<const std::string> arguments) {
  const std::size_t colon = placeholder.find(':');
  const int index = ParseInt(placeholder.substr(0, colon), -1);
  if (index < 0 || index >= std::ssize(arguments)) return std::nullopt;

  const std::string& argument = arguments[index];
  if (colon == std::string_view::npos) return argument;
  const std::string_view pattern = placeholder.substr(colon + 1);
  // An int is tried first because only the int form knows hexadecimal. A text argument that reads
  // as a number is formatted too; other text ignores the pattern.
  if (const auto integer = TryParseInt(argument)) return FormatNumber(*integer, pattern);
  if (const auto real = TryParseDouble(argument)) return FormatNumber(*real, pattern);
  return argument;
}

}  // namespace

std::string ToText(int value) { return std::to_string(value); }
std::string ToText(std::int64_t value) { return std::to_string(value); }
std::string ToText(std::size_t value) { return std::to_string(value); }
std::string ToText(float value) { return General(value, kFloatDigits); }
std::string ToText(double value) { return General(value, kDoubleDigits); }
std::string ToText(bool value) { return value ? "True" : "False"; }

std::string FormatNumber(float value, std::string_view pattern) { return ByPattern(value, kFloatDigits, pattern); }

std::string FormatNumber(double value, std::string_view pattern) { return ByPattern(value, kDoubleDigits, pattern); }

std::string FormatNumber(int value, std::string_view pattern) {
  if (!pattern.starts_with('x') && !pattern.starts_with('X')) {
    return ByPattern(value, kDoubleDigits, pattern);
  }
  // The cast shows a negative number as two's complement: -1 as "x2" is "ffffffff".
  const std::string hex = fmt::format("{:0{}x}", static_cast<unsigned>(value), PrecisionOf(pattern, 1));
  return pattern.starts_with('X') ? ToUpper(hex) : hex;
}

// Filled text goes straight to the result and is not scanned again, so braces in an argument stay
// as they are.
std::string FormatIndexed(std::string_view pattern, std::span<const std::string> arguments) {
  std::string result;
  while (!pattern.empty()) {
    std::size_t used = pattern.starts_with("{{") || pattern.starts_with("}}") ? 2 : 1;
    std::optional<std::string> filled;
    if (used == 1 && pattern[0] == '{') {
      const std::size_t close = pattern.find('}');
      if (close != std::string_view::npos) filled = Fill(pattern.substr(1, close - 1), arguments);
      // Without a filling only the '{' is copied and the scan goes on right behind it, where a
      // later placeholder can still be found.
      if (filled) used = close + 1;
    }
    result += filled ? std::string_view(*filled) : pattern.substr(0, 1);
    pattern.remove_prefix(used);
  }
  return result;
}

}  // namespace tavu
