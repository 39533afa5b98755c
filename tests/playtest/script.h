#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tavu::playtest {

class Driver;

/// One line of a script: a command and its arguments, parted by spaces. The accessors throw for an unfit argument.
class Step {
 public:
  Step(int line, std::string text);

  int Line() const { return line_; }
  const std::string& Text() const { return text_; }
  const std::string& Command() const { return words_.front(); }
  int ArgumentCount() const { return static_cast<int>(words_.size()) - 1; }

  // Arguments count from 0.
  const std::string& Word(int argument) const;
  int Int(int argument) const;
  float Number(int argument) const;
  float Number(int argument, float fallback) const;
  /// The line from that argument on, without the double quotes that may enclose it.
  std::string Rest(int argument) const;

 private:
  int line_;
  std::string text_;
  std::vector<std::string> words_;
};

/// Skips blank lines and those that start with '#'.
std::vector<Step> ParseScript(std::string_view script);

/// The commands that scripts can use.
class CommandTable {
 public:
  /// A step fails by throwing.
  using Action = std::function<void(Driver&, const Step&)>;

  enum class Needs { Game, Nothing };

  struct Entry {
    std::string usage;
    Action run;
    /// The game is started before the first step that needs it, unless a scene was started in its place.
    Needs needs;
  };

  /// The usage names the command and its arguments: "wait-panel PANEL [SECONDS]". Those in brackets are optional, and
  /// a last one called TEXT takes the rest of the line.
  void Add(std::string usage, Action run, Needs needs = Needs::Game);
  /// Throws for an unknown command or the wrong number of arguments.
  const Entry& Find(const Step& step) const;
  std::string Help() const;

 private:
  std::map<std::string, Entry> entries_;
};

}  // namespace tavu::playtest
