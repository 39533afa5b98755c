#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Locale-free text and number helpers. Strings are UTF-8; letter case means ASCII letters.
namespace tavu {

// Searching and editing

bool Contains(std::string_view text, std::string_view part);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);

inline constexpr std::string_view kWhitespace = " \t\r\n\v\f";
std::string Trim(std::string_view text, std::string_view characters = kWhitespace);
std::string TrimStart(std::string_view text, std::string_view characters = kWhitespace);
std::string TrimEnd(std::string_view text, std::string_view characters = kWhitespace);

/// Replaces every occurrence, left to right. An empty `from` changes nothing.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

/// Whether a split keeps empty pieces. Keeping them, an empty text gives one empty piece.
enum class EmptyPieces { Keep, Drop };
std::vector<std::string> Split(std::string_view text, char separator, EmptyPieces empty = EmptyPieces::Keep);
std::vector<std::string> Split(std::string_view text, std::string_view separator,
                               EmptyPieces empty = EmptyPieces::Keep);
/// Splits at any one of the (ASCII) `separators`.
std::vector<std::string> SplitAny(std::string_view text, std::string_view separators,
                                  EmptyPieces empty = EmptyPieces::Keep);
std::string Join(std::span<const std::string> pieces, std::string_view separator);
std::string Join(std::span<const int> numbers, std::string_view separator);

// Parsing. Surrounding whitespace and a sign are allowed; any other extra, or overflow, fails.

std::optional<int> TryParseInt(std::string_view text);
std::optional<std::int64_t> TryParseInt64(std::string_view text);
std::optional<float> TryParseFloat(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);
/// "true" or "false" in any case.
std::optional<bool> TryParseBool(std::string_view text);
int ParseInt(std::string_view text, int fallback = 0);
float ParseFloat(std::string_view text, float fallback = 0);

// Formatting

std::string ToText(int value);
std::string ToText(std::int64_t value);
std::string ToText(std::size_t value);
/// At most 7 significant digits, no trailing zeros: "12.5", "1E+07", "1E-05".
std::string ToText(float value);
/// As for a float, with 15 significant digits.
std::string ToText(double value);
/// "True" or "False".
std::string ToText(bool value);
inline std::string ToText(std::string_view value) { return std::string(value); }
inline std::string ToText(const char* value) { return value; }

/// Formats by a pattern: "f2" (fixed), "n1" (fixed with thousands commas), "d3" (zero-padded),
/// "x2" / "X2" (hexadecimal) or a picture of '0' and '#' such as "#.##", "00" or "0.0".
/// The digits that `ToText` shows are rounded, halves away from zero: 12.345f as "f2" is "12.35".
std::string FormatNumber(float value, std::string_view pattern);
std::string FormatNumber(double value, std::string_view pattern);
std::string FormatNumber(int value, std::string_view pattern);

/// Fills "{0}", "{1}"... of a pattern known only at run time, such as a message text. "{0:f2}"
/// formats a number as `FormatNumber` does; "{{" and "}}" are braces; a bad placeholder stays.
std::string FormatIndexed(std::string_view pattern, std::span<const std::string> arguments);
template <class... Args>
std::string FormatText(std::string_view pattern, const Args&... arguments) {
  return FormatIndexed(pattern, std::vector<std::string>{ToText(arguments)...});
}

// Characters

inline constexpr char32_t kReplacementCharacter = 0xFFFD;
/// Decodes the character at `offset` and steps past it; a bad byte reads as U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& offset);
void AppendCodePoint(std::string& text, char32_t code_point);
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

/// The length in UTF-16 units, which is how every limit on player text is counted.
int Utf16Length(std::string_view text);
/// A range counted in UTF-16 units and clamped to the text; never cuts a character in two.
std::string Utf16Substring(std::string_view text, int start, int length = INT32_MAX);

}  // namespace tavu
