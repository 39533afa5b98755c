#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Text rules that need the Unicode tables: patterns over letters of any script, and the GB2312 encoding.
namespace tavu::unicode {

/// Every match of the pattern replaced by `replacement`, taken as it stands, ignoring case. `\b` stands between a word
/// character (a letter of any script, a decimal digit, a connector such as "_" or a combining mark) and anything
/// else or either end. Nothing when the pattern is not valid.
std::optional<std::string> ReplaceAllCaseless(std::string_view text, std::string_view pattern,
                                              std::string_view replacement);
/// The text as a pattern that matches exactly it.
std::string QuotePattern(std::string_view text);

/// The code point's two or one bytes in GB2312; empty when it has none or the encoding is not available.
std::string EncodeGB2312(char32_t code_point);

}  // namespace tavu::unicode
