/*
 * Stateless checks on a typed name: its width, its characters and its words, the last against a
 * configuration table.
 */
#include "data/name_rules.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/prototype_storage.h"
#include "engine/core/text.h"

namespace tavu::NameRules {

float Width(std::string_view text) {
  // Bytes of a multi-byte UTF-8 character are all 0x80 or above, so this counts just the ASCII
  // ones. Two letters and one Chinese character give 2 + 1.5, rounded up to 4.
  const auto ascii = std::ranges::count_if(text, [](unsigned char byte) { return byte < 0x80; });
  return std::ceil(static_cast<float>(ascii) + 1.5f * static_cast<float>(Utf16Length(text) - ascii));
}

bool HasRefusedCharacter(std::string_view text) {
  return DecodeUtf8(text).find_first_of(U"\\/*,?:\"'<>| \u201C\u201D\u2018\u2019\uFF1F") != std::u32string::npos;
}

bool HasForbiddenWord(const PrototypeStorage& tables, std::string_view text) {
  const std::string lower = ToLower(text);
  return std::ranges::any_of(tables.dict_forbidenword_config,
                             [&](const auto& row) { return !row->word.empty() && Contains(lower, row->word); });
}

bool IsDigitsOnly(std::string_view text) { return text.find_first_not_of("0123456789") == std::string_view::npos; }

}  // namespace tavu::NameRules
