#include "net/redaction.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

namespace tavu {
namespace {

constexpr std::array<std::string_view, 5> kSecretEndings = {"password", "token", "secret", "app_screct", "app_key"};
/// How the Base64 of the two compressed forms begins.
constexpr std::array<std::string_view, 2> kEncodedStarts = {"bHpmY", "Qlpo"};

bool EndsWithSecretName(std::string_view text) {
  return std::ranges::any_of(kSecretEndings, [&](std::string_view ending) { return text.ends_with(ending); });
}

/// Where the string that starts at `from` ends. Each level of nesting doubles the backslashes before a quote, and
/// `escapes` is their number at this string's own quotes.
std::size_t EndOfString(std::string_view text, std::size_t from, std::size_t escapes) {
  std::size_t backslashes = 0;
  for (std::size_t i = from; i < text.size(); ++i) {
    if (text[i] == '"' && backslashes % (2 * escapes + 2) == escapes) return i - escapes;
    backslashes = text[i] == '\\' ? backslashes + 1 : 0;
  }
  return text.size();
}

}  // namespace

std::string RedactedArguments(const RequestParameters& parameters) {
  std::string text;
  for (const auto& [name, value] : parameters) {
    text += fmt::format(" {}={},", name, EndsWithSecretName(name) ? kRedacted : value);
  }
  return text;
}

std::string RedactedReply(std::string_view text) {
  if (std::ranges::any_of(kEncodedStarts, [&](std::string_view start) { return text.starts_with(start); })) {
    return fmt::format("{} ({} encoded characters)", kRedacted, text.size());
  }
  std::string result;
  while (!text.empty()) {
    result += text.front();
    text.remove_prefix(1);
    if (!EndsWithSecretName(result)) continue;

    // The name's closing quote, a colon, and the value's opening quote.
    const std::size_t escapes = text.find_first_not_of('\\');
    if (escapes == text.npos || text[escapes] != '"') continue;
    const std::size_t colon = text.find_first_not_of(' ', escapes + 1);
    if (colon == text.npos || text[colon] != ':') continue;
    const std::size_t quote = text.find_first_not_of(" \\", colon + 1);
    if (quote == text.npos || text[quote] != '"') continue;

    result.append(text.substr(0, quote + 1)).append(kRedacted);
    text.remove_prefix(EndOfString(text, quote + 1, escapes));
  }
  return result;
}

}  // namespace tavu
