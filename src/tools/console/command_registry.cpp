/*
 * Finds the command that a typed line begins with and runs it with the words that are left. Run
 * asks Match for the longest fitting text, cuts that many words off the line and calls the
 * operation. The strict readers below throw for a bad number, and Run catches that, so an
 * operation can read its words without handling errors itself.
 */
#include "tools/console/command_registry.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/text.h"

namespace tavu {
namespace {

std::vector<std::string> Words(std::string_view line) { return Split(line, ' ', EmptyPieces::Drop); }

}  // namespace

void CommandRegistry::Add(ConsoleCommand command) {
  // The texts must be compared too, since Match also finds shorter commands: with "ai" present,
  // adding "ai attack" matches "ai" but isn't a duplicate.
  if (Match(command.text) && Match(command.text)->text == command.text) {
    throw std::logic_error(fmt::format("The console command \"{}\" is declared twice", command.text));
  }
  commands_.push_back(std::move(command));
}

const ConsoleCommand* CommandRegistry::Match(std::string_view line) const {
  const std::vector<std::string> words = Words(line);
  const ConsoleCommand* best = nullptr;
  std::size_t best_length = 0;
  for (const ConsoleCommand& command : commands_) {
    const std::vector<std::string> own = Words(command.text);
    // Only a longer text can replace the best one, so "ai attack on" ends at "ai attack" whichever
    // was added first. The second test keeps std::equal from reading past the typed words.
    if (own.size() <= best_length || own.size() > words.size()) continue;
    if (std::equal(own.begin(), own.end(), words.begin())) {
      best = &command;
      best_length = own.size();
    }
  }
  // Points into the vector, so a later Add may leave it dangling.
  return best;
}

bool CommandRegistry::Run(std::string_view line) const {
  const ConsoleCommand* command = Match(line);
  if (!command) return false;
  const std::vector<std::string> words = Words(line);
  const ConsoleArguments arguments(words.begin() + static_cast<std::ptrdiff_t>(Words(command->text).size()),
                                   words.end());
  try {
    std::visit(
        [&](const auto& run) {
          if constexpr (std::is_invocable_v<decltype(run)>) {
            run();
          } else {
            run(arguments);
          }
        },
        command->run);
  } catch (const ConsoleFormatError& error) {
    LogError("{}: {}", command->text, error.what());
  }
  // True after a format error as well, because a command did match.
  return true;
}

int LenientInt(std::string_view word) { return TryParseInt(word).value_or(0); }

float LenientFloat(std::string_view word) { return TryParseFloat(word).value_or(0); }

namespace {

[[noreturn]] void FormatError(std::string_view word) {
  throw ConsoleFormatError(fmt::format("Input string was not in a correct format: \"{}\".", word));
}

}  // namespace

int StrictInt(std::string_view word) {
  const std::optional<int> number = TryParseInt(word);
  if (!number) FormatError(word);
  return *number;
}

float StrictFloat(std::string_view word) {
  const std::optional<float> number = TryParseFloat(word);
  if (!number) FormatError(word);
  return *number;
}

std::optional<bool> SwitchWord(std::string_view word) {
  if (word == "on") return true;
  if (word == "off") return false;
  return std::nullopt;
}

}  // namespace tavu
