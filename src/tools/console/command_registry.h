#pragma once

#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tavu {

using ConsoleArguments = std::vector<std::string>;

/// One typed command: a text of one or more words, and the operation that the words after it are given to.
struct ConsoleCommand {
  std::string text;
  std::string help;
  /// The first kind is never given the words that follow.
  std::variant<std::function<void()>, std::function<void(const ConsoleArguments&)>> run;
};

/// Ends a command where a word that must be a number isn't one; nothing after it happens.
class ConsoleFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Every console command, matched against typed lines.
class CommandRegistry {
 public:
  /// Throws if the text is taken.
  void Add(ConsoleCommand command);

  /// The command with the longest text that the line begins with, word by word; null for none.
  const ConsoleCommand* Match(std::string_view line) const;
  /// Runs the matching command with the rest of the line split at spaces. False if no command matches. A format error
  /// is logged and ends the command.
  bool Run(std::string_view line) const;

  /// In the order they were added.
  std::span<const ConsoleCommand> Commands() const { return commands_; }

 private:
  std::vector<ConsoleCommand> commands_;
};

/// Holds every command of the command classes.
const CommandRegistry& ConsoleCommands();

// How commands read their words.

/// A word that isn't a whole number reads as 0.
int LenientInt(std::string_view word);
float LenientFloat(std::string_view word);
/// Throws `ConsoleFormatError` for a word that isn't a whole number.
int StrictInt(std::string_view word);
float StrictFloat(std::string_view word);
/// True for exactly "on", false for exactly "off", and empty for any other word.
std::optional<bool> SwitchWord(std::string_view word);

}  // namespace tavu
