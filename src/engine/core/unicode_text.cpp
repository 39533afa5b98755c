/*
 * Wraps ICU for caseless regular-expression replacement and GB2312 encoding, and escapes text for
 * use in a pattern. Text is converted from UTF-8 to ICU's UTF-16 on the way in, and an ICU failure
 * comes out as nullopt or an empty string.
 */
#include "engine/core/unicode_text.h"

#include <unicode/regex.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <cctype>
#include <memory>

#include "engine/core/log.h"

namespace tavu::unicode {

std::optional<std::string> ReplaceAllCaseless(std::string_view text, std::string_view pattern,
                                              std::string_view replacement) {
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(
      icu::UnicodeString::fromUTF8(icu::StringPiece(pattern.data(), static_cast<int32_t>(pattern.size()))),
      UREGEX_CASE_INSENSITIVE, status));
  if (U_FAILURE(status)) return std::nullopt;
  // The matcher reads the input in place, so it must outlive the matching.
  const icu::UnicodeString input =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  const std::unique_ptr<icu::RegexMatcher> matcher(compiled->matcher(input, status));
  if (U_FAILURE(status)) return std::nullopt;
  // A literal replacement: "$" and "\" have no meaning in it.
  icu::UnicodeString literal =
      icu::UnicodeString::fromUTF8(icu::StringPiece(replacement.data(), static_cast<int32_t>(replacement.size())));
  // Backslashes must be doubled first; done second, this would also double those put before each
  // "$".
  literal.findAndReplace(icu::UnicodeString(u"\\"), icu::UnicodeString(u"\\\\"));
  literal.findAndReplace(icu::UnicodeString(u"$"), icu::UnicodeString(u"\\$"));
  const icu::UnicodeString replaced = matcher->replaceAll(literal, status);
  if (U_FAILURE(status)) return std::nullopt;
  std::string out;
  replaced.toUTF8String(out);
  return out;
}

std::string QuotePattern(std::string_view text) {
  std::string quoted;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Letters and digits stay bare, as a backslash can give them a meaning, such as \d. Bytes of
    // 0x80 and above stay bare to keep UTF-8 characters whole.
    if (byte < 0x80 && !std::isalnum(byte)) quoted += '\\';
    quoted += c;
  }
  return quoted;
}

// An empty result means either that no converter opened, which is logged, or that the character
// can't be encoded, which is not.
std::string EncodeGB2312(char32_t code_point) {
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<UConverter, decltype(&ucnv_close)> converter(ucnv_open("GB2312", &status), &ucnv_close);
  if (U_FAILURE(status)) {
    LogError(std::string("GB2312: ") + u_errorName(status));
    return "";
  }
  // A character that GB2312 lacks is an error, not a substitute.
  ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  // One code point may take two UTF-16 units, so the conversion is given this string's own length.
  const icu::UnicodeString one(static_cast<UChar32>(code_point));
  char bytes[8];
  const int32_t length = ucnv_fromUChars(converter.get(), bytes, sizeof bytes, one.getBuffer(), one.length(), &status);
  if (U_FAILURE(status)) return "";
  return std::string(bytes, static_cast<std::size_t>(length));
}

}  // namespace tavu::unicode
