/*
 * Searches, trims, splits, joins, parses and recodes text without consulting a locale. Trimming
 * and splitting narrow views of the input and copy what they return. The number parsers share one
 * template that takes the whole trimmed text or nothing. Everything that walks UTF-8 goes through
 * NextCodePoint, which moves the caller's offset at least one byte, so loops over malformed text
 * still end.
 */
#include "engine/core/text.h"

#include <algorithm>
#include <charconv>

namespace tavu {
namespace {

constexpr char32_t kLastSingleUnit = 0xFFFF;
constexpr char32_t kLastCodePoint = 0x10FFFF;

// Bytes of 0x80 and above pass through unchanged, so multi-byte UTF-8 characters survive a change
// of case.
char LowerLetter(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char UpperLetter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// If nothing remains, the search gives npos; the minimum turns it into the text's end, as substr
// throws beyond that.
std::string_view WithoutStart(std::string_view text, std::string_view characters) {
  return text.substr(std::min(text.find_first_not_of(characters), text.size()));
}

// If nothing remains, npos + 1 wraps to 0 and the result is empty.
std::string_view WithoutEnd(std::string_view text, std::string_view characters) {
  return text.substr(0, text.find_last_not_of(characters) + 1);
}

// `find` gets the unsplit rest and gives the next separator's position in it, or npos to finish.
// "a,,b" gives "a", "" and "b", or without empty pieces "a" and "b".
template <class Find>
std::vector<std::string> SplitWith(std::string_view text, std::size_t separator_size, EmptyPieces empty, Find find) {
  std::vector<std::string> pieces;
  while (true) {
    // An empty separator would match at 0 for ever without using up text, so it leaves one piece.
    const std::size_t end = separator_size == 0 ? std::string_view::npos : find(text);
    const std::string_view piece = text.substr(0, end);
    if (!piece.empty() || empty == EmptyPieces::Keep) pieces.emplace_back(piece);
    if (end == std::string_view::npos) return pieces;
    text.remove_prefix(end + separator_size);
  }
}

template <class Number>
std::optional<Number> TryParseNumber(std::string_view text) {
  text = WithoutEnd(WithoutStart(text, kWhitespace), kWhitespace);
  // The first digit or point must follow the optional sign directly. This refuses empty text, and
  // "+-5", which would pass as -5 once the plus is gone.
  const std::size_t sign = text.starts_with('+') || text.starts_with('-') ? 1 : 0;
  // from_chars would take "inf" and "nan", and no '+'.
  if (text.find_first_of("0123456789.") != sign) return std::nullopt;
  if (text.starts_with('+')) text.remove_prefix(1);

  Number value{};
  const char* const last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, value);
  // Stopping early is a failure: "12px" ends at the p, and "1.5" read as an int ends at the point.
  if (error != std::errc() || end != last) return std::nullopt;
  return value;
}

int Utf16Units(char32_t code_point) { return code_point > kLastSingleUnit ? 2 : 1; }

}  // namespace

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, {}, LowerLetter, LowerLetter);
}

std::string ToLower(std::string_view text) {
  std::string result(text);
  std::ranges::transform(result, result.begin(), LowerLetter);
  return result;
}

std::string ToUpper(std::string_view text) {
  std::string result(text);
  std::ranges::transform(result, result.begin(), UpperLetter);
  return result;
}

std::string Trim(std::string_view text, std::string_view characters) {
  return TrimEnd(WithoutStart(text, characters), characters);
}

std::string TrimStart(std::string_view text, std::string_view characters) {
  return std::string(WithoutStart(text, characters));
}

std::string TrimEnd(std::string_view text, std::string_view characters) {
  return std::string(WithoutEnd(text, characters));
}

// Each match is cut off the front before the next search, so inserted text is never searched and
// `to` may contain `from`. Replacing "aa" by "b" in "aaa" gives "ba".
std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(text);
  std::string result;
  result.reserve(text.size());
  for (std::size_t at = text.find(from); at != std::string_view::npos; at = text.find(from)) {
    result.append(text.substr(0, at)).append(to);
    text.remove_prefix(at + from.size());
  }
  return result.append(text);
}

std::vector<std::string> Split(std::string_view text, char separator, EmptyPieces empty) {
  return Split(text, std::string_view(&separator, 1), empty);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, EmptyPieces empty) {
  return SplitWith(text, separator.size(), empty, [&](std::string_view rest) { return rest.find(separator); });
}

std::vector<std::string> SplitAny(std::string_view text, std::string_view separators, EmptyPieces empty) {
  return SplitWith(text, 1, empty, [&](std::string_view rest) { return rest.find_first_of(separators); });
}

std::string Join(std::span<const std::string> pieces, std::string_view separator) {
  std::string result;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) result += separator;
    result += pieces[i];
  }
  return result;
}

std::string Join(std::span<const int> numbers, std::string_view separator) {
  std::vector<std::string> pieces;
  for (const int number : numbers) pieces.push_back(ToText(number));
  return Join(pieces, separator);
}

std::optional<int> TryParseInt(std::string_view text) { return TryParseNumber<int>(text); }

std::optional<std::int64_t> TryParseInt64(std::string_view text) { return TryParseNumber<std::int64_t>(text); }

std::optional<float> TryParseFloat(std::string_view text) { return TryParseNumber<float>(text); }

std::optional<double> TryParseDouble(std::string_view text) { return TryParseNumber<double>(text); }

std::optional<bool> TryParseBool(std::string_view text) {
  const std::string word = ToLower(Trim(text));
  if (word != "true" && word != "false") return std::nullopt;
  return word == "true";
}

int ParseInt(std::string_view text, int fallback) { return TryParseInt(text).value_or(fallback); }

float ParseFloat(std::string_view text, float fallback) { return TryParseFloat(text).value_or(fallback); }

// Needs offset < text.size(). The offset passes the lead byte at once and the others only after
// every check, so a bad sequence costs one byte and the next is read afresh.
char32_t NextCodePoint(std::string_view text, std::size_t& offset) {
  const auto lead = static_cast<unsigned char>(text[offset++]);
  if (lead < 0x80) return lead;
  if (lead < 0xC0 || lead >= 0xF8) return kReplacementCharacter;

  const std::size_t following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  if (text.size() - offset < following) return kReplacementCharacter;
  // The mask keeps the lead's payload bits. For E2 82 AC two bytes follow, the mask is 0x0F, and
  // the value grows from 0x2 to 0x82 to 0x20AC.
  char32_t code_point = lead & (0x3F >> following);
  for (const char byte : text.substr(offset, following)) {
    if ((byte & 0xC0) != 0x80) return kReplacementCharacter;
    code_point = code_point << 6 | (byte & 0x3F);
  }

  // The least value that needs each length. Overlong forms fall below it: C0 80 decodes to 0,
  // under the 0x80 that two bytes require.
  constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  const bool surrogate = code_point >= 0xD800 && code_point <= 0xDFFF;
  if (code_point < kSmallest[following] || code_point > kLastCodePoint || surrogate) {
    return kReplacementCharacter;
  }
  offset += following;
  return code_point;
}

void AppendCodePoint(std::string& text, char32_t code_point) {
  if (code_point > kLastCodePoint) code_point = kReplacementCharacter;
  constexpr char32_t kLeads[] = {0x00, 0xC0, 0xE0, 0xF0};
  // Each comparison that holds adds a continuation byte. U+00E9 has one: the lead is 0xC0 | 3 =
  // 0xC3, then comes 0x80 | 0x29 = 0xA9.
  const int following = (code_point >= 0x80) + (code_point >= 0x800) + (code_point >= 0x10000);
  text += static_cast<char>(kLeads[following] | code_point >> (6 * following));
  for (int i = following - 1; i >= 0; --i) {
    text += static_cast<char>(0x80 | (code_point >> (6 * i) & 0x3F));
  }
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string result;
  for (std::size_t offset = 0; offset < text.size();) result += NextCodePoint(text, offset);
  return result;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string result;
  for (const char32_t code_point : text) AppendCodePoint(result, code_point);
  return result;
}

int Utf16Length(std::string_view text) {
  int length = 0;
  for (std::size_t offset = 0; offset < text.size();) {
    length += Utf16Units(NextCodePoint(text, offset));
  }
  return length;
}

std::string Utf16Substring(std::string_view text, int start, int length) {
  // Added in 64 bits, because the default length with a positive start would overflow an int.
  const std::int64_t end = std::int64_t{start} + length;
  std::string result;
  std::int64_t position = 0;
  for (std::size_t offset = 0; offset < text.size() && position < end;) {
    const std::size_t first_byte = offset;
    const std::int64_t next = position + Utf16Units(NextCodePoint(text, offset));
    // All units of a character must lie in the range: a pair at units 1 and 2 is left out of a
    // range of 2 from 0. Copying the original bytes keeps malformed ones as they were.
    if (position >= start && next <= end) result += text.substr(first_byte, offset - first_byte);
    position = next;
  }
  return result;
}

}  // namespace tavu
