/*
 * Parses a script into steps and matches each against the table of commands. A step splits its
 * words once, and CommandTable::Find looks up the first and checks the number of the others
 * against the command's usage, so the usage string is both the help text and the rule. Errors are
 * thrown without the line's number, which the caller has to add.
 */
#include "tests/playtest/script.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/text.h"

namespace tavu::playtest {
namespace {

std::vector<std::string> Words(std::string_view text) { return SplitAny(text, kWhitespace, EmptyPieces::Drop); }

template <class T>
T Require(std::optional<T> number, std::string_view word) {
  if (!number) throw std::runtime_error(fmt::format("'{}' is not a fit number", word));
  return *number;
}

}  // namespace

// The words are split from the member, as the parameter has been moved from by then; `text_` must
// therefore stay declared before `words_`. A blank text would leave Command() without a word, and
// ParseScript passes none.
Step::Step(int line, std::string text) : line_(line), text_(std::move(text)), words_(Words(text_)) {}

const std::string& Step::Word(int argument) const {
  if (argument >= ArgumentCount()) throw std::runtime_error("an argument is missing");
  return words_[argument + 1];
}

int Step::Int(int argument) const { return Require(TryParseInt(Word(argument)), Word(argument)); }
float Step::Number(int argument) const { return Require(TryParseFloat(Word(argument)), Word(argument)); }
// The fallback stands in only for a missing argument; one that is there but is no number still
// throws.
float Step::Number(int argument, float fallback) const {
  return argument < ArgumentCount() ? Number(argument) : fallback;
}

std::string Step::Rest(int argument) const {
  size_t start = 0;
  // Each turn steps over one word and the space after it: in "say hi there", argument 0 starts at
  // 4 and argument 1 at 7. Past the last word the position stays at npos, so a missing argument
  // gives an empty string where Word would throw.
  for (int skipped = 0; skipped <= argument; ++skipped) {
    start = text_.find_first_not_of(kWhitespace, text_.find_first_of(kWhitespace, start));
  }
  const std::string rest = start == std::string::npos ? "" : text_.substr(start);
  // The size test keeps a lone quote from counting as both ends.
  const bool quoted = rest.size() >= 2 && rest.starts_with('"') && rest.ends_with('"');
  return quoted ? rest.substr(1, rest.size() - 2) : rest;
}

std::vector<Step> ParseScript(std::string_view script) {
  std::vector<Step> steps;
  for (int line = 0; const std::string& raw : Split(script, '\n')) {
    // Counted before anything is skipped, so that blank lines and remarks keep the numbers true to
    // the script.
    ++line;
    std::string text = Trim(raw);
    if (!text.empty() && !text.starts_with('#')) steps.emplace_back(line, std::move(text));
  }
  return steps;
}

void CommandTable::Add(std::string usage, Action run, Needs needs) {
  // Taken before the usage is moved away. A second command of the same name replaces the first.
  const std::string name = Words(usage).front();
  entries_[name] = {std::move(usage), std::move(run), needs};
}

const CommandTable::Entry& CommandTable::Find(const Step& step) const {
  const auto found = entries_.find(step.Command());
  if (found == entries_.end()) throw std::runtime_error("no such command");

  const std::vector<std::string> words = Words(found->second.usage);
  // A bracket's words come together or not at all ("[X Y Z]" is one point), and the brackets in their order: the
  // counts of arguments a line may give are the words outside them, and so many more for each bracket given.
  std::vector<int> counts{0};
  bool inside = false;
  // For "go A [X Y Z]" the counts run {1}, {1, 2}, {1, 3}, {1, 4}, so a line may give one argument
  // or four.
  for (std::size_t each = 1; each < words.size(); ++each) {
    const std::string& word = words[each];
    const bool opens = !inside && word.starts_with('[');
    inside = inside || opens;
    if (!inside) {
      for (int& count : counts) ++count;
    } else if (opens) {
      counts.push_back(counts.back() + 1);
    } else {
      ++counts.back();
    }
    if (word.ends_with(']')) inside = false;
  }
  // A TEXT at the end takes the rest of the line, however many words it has.
  const bool restOfLine = Contains(words.back(), "TEXT");
  const int given = step.ArgumentCount();
  // The first count is the one with no bracket given, and so the least; with a TEXT at the end it
  // is the only limit.
  if (given < counts.front() || (!restOfLine && std::ranges::count(counts, given) == 0)) {
    throw std::runtime_error("usage: " + found->second.usage);
  }
  return found->second;
}

std::string CommandTable::Help() const {
  std::string help = "Script commands:\n";
  for (const auto& [name, entry] : entries_) help += fmt::format("  {}\n", entry.usage);
  return help;
}

}  // namespace tavu::playtest
