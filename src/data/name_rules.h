#pragma once

#include <string_view>

namespace tavu {

class PrototypeStorage;

/// What a name that a player types may hold, read alike by the client's fields and the practice server, each with
/// its own messages.
namespace NameRules {

/// A chosen name, a character's or a guild's, takes at most this much of its field, as `Width` measures it.
inline constexpr int kWidestChosenName = 12;

/// How much of a field a text takes: a character below 128 counts 1, every other UTF-16 unit 1.5, the sum rounded
/// up; 0 for an empty text.
float Width(std::string_view text);
/// A character that markup or lists would read: \ / * , ? : " ' < > |, the space, the curly quotes and U+FF1F.
bool HasRefusedCharacter(std::string_view text);
/// Some run of the lower-cased text is a word of the forbidden-word table.
bool HasForbiddenWord(const PrototypeStorage& tables, std::string_view text);
/// Only the ASCII digits, or empty.
bool IsDigitsOnly(std::string_view text);

}  // namespace NameRules
}  // namespace tavu
