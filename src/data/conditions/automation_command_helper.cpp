/*
 * Takes one-line commands apart into name, arguments and output variable, and replaces "%name%"
 * references by their values. References in names and arguments go through replaceString to
 * getString, which asks the system keys first and then the variable table. That table is shared by
 * all callers and keeps its entries until reset.
 */
#include "data/conditions/automation_command_helper.h"

#include <optional>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_short.h"
#include "data/conditions/parse_support.h"
#include "data/data_storage.h"
#include "engine/core/random.h"
#include "engine/core/text.h"

namespace tavu::AutomationCommandHelper {
namespace {

constexpr std::string_view kOutputMarker = "To ";
constexpr std::size_t kNowhere = std::string_view::npos;

OrderedMap<std::string, std::string>& Variables() {
  static OrderedMap<std::string, std::string> local_parameters;
  return local_parameters;
}

/// A marker counts only after the first character.
bool IsInside(std::size_t position) { return position != kNowhere && position > 0; }

// Parentheses take precedence; without a pair, the arguments run from the first blank to the last
// "To ". "Add 1,2 To %x%" yields " 1,2 ", and the caller strips the blanks.
std::string_view ArgumentText(std::string_view command) {
  const std::size_t open = command.find('(');
  const std::size_t close = command.find(')');
  if (IsInside(open) && IsInside(close)) return open < close ? command.substr(open + 1, close - open - 1) : "";
  const std::size_t blank = command.find(' ');
  if (!IsInside(blank)) return {};
  const std::size_t output = command.rfind(kOutputMarker);
  if (!IsInside(output)) return command.substr(blank);
  return blank < output ? command.substr(blank, output - blank) : "";
}

/// The two bounds of a key such as "rand[1~6]".
std::optional<std::vector<std::string>> Bounds(std::string_view key, std::string_view prefix) {
  if (!key.starts_with(prefix)) return std::nullopt;
  // Anything but exactly two pieces counts as no range, and getSystemKey then tries its remaining
  // cases.
  std::vector<std::string> bounds = SplitAny(Without(key.substr(prefix.size()), "[]"), "~,-");
  return bounds.size() == 2 ? std::optional(std::move(bounds)) : std::nullopt;
}

}  // namespace

std::string parseCommandBody(std::string_view command) {
  std::size_t end = command.find('(');
  if (!IsInside(end)) end = command.find(' ');
  return replaceString(Without(command.substr(0, IsInside(end) ? end : kNowhere), " "));
}

std::vector<std::string> parseCommandArgs(std::string_view command) {
  // References are replaced before the split, so a variable holding "1,2" supplies two arguments.
  // Blanks and parentheses inside the values are removed as well.
  const std::string arguments = Without(replaceString(ArgumentText(command)), " ()");
  if (arguments.empty()) return {};
  return Split(arguments, ',');
}

bool setCommandOutput(std::string_view command, std::string& to_parameter) {
  const std::size_t marker = command.rfind(kOutputMarker);
  std::string name = IsInside(marker) ? Without(command.substr(marker + kOutputMarker.size()), "%") : "";
  // Without an output name, to_parameter keeps its previous value.
  if (name.empty()) return false;
  to_parameter = std::move(name);
  return true;
}

std::string replaceString(std::string_view text) {
  const std::vector<std::string> pieces = Split(text, '%');
  std::string result = pieces.front();
  // After the split, the odd pieces are names and the even ones plain text: "a%x%b" gives "a",
  // "x", "b". The text after an unpaired "%" is dropped, so "50%" becomes "50".
  for (std::size_t name = 1; name + 1 < pieces.size(); name += 2) result += getString(pieces[name]) + pieces[name + 1];
  return result;
}

std::string getString(std::string_view key) {
  const std::string name = Without(key, "%");
  const std::string value = getSystemKey(name);
  // A system key hides a variable of the same name, even if setString has stored one.
  return value.empty() ? ValueOr(Variables(), name) : value;
}

int getInt(std::string_view key) { return ParseInt(getString(key)); }
float getFloat(std::string_view key) { return ParseFloat(getString(key)); }

std::string getSystemKey(std::string_view key) {
  const Ref<character_info>& me = DataStorage::Instance().my_character_info;
  // An absent character yields "0" rather than "", which keeps getString from falling back to a
  // variable.
  if (key == "my_character_id") return ToText(me ? me->id : 0);
  if (key == "my_guild_id") return ToText(me ? me->guild_id : 0);
  if (const auto bounds = Bounds(key, "rand_float[")) {
    // Rolled anew at each call, so two references to the same range in one text can differ.
    return ToText(Random::Range(ParseFloat(bounds->front()), ParseFloat(bounds->back())));
  }
  if (const auto bounds = Bounds(key, "rand[")) {
    return ToText(Random::Range(ParseInt(bounds->front()), ParseInt(bounds->back())));
  }
  const int id = EnumShort::getEnumFromShort(key);
  return id >= 1 ? ToText(DataGetHelper::GetConditionValue(id)) : "";
}

void setString(std::string_view key, std::string_view value) { Variables()[std::string(key)] = value; }
void reset() { Variables().clear(); }

std::string parseBasicMath(std::string_view text) {
  const std::string operands = Join(SplitAny(Without(text, " "), "+-*/"), ",");
  // Not the cached list parser: a script's counter would grow the cache without end.
  const std::vector<std::string> numbers = DataParserHelper::getStringListFromString(operands);
  // Two operands mean a single operation. "1+2+3" comes back as "1,2,3", and "5/0" as "5,0".
  if (numbers.size() != 2) return operands;
  const float left = ParseFloat(numbers[0]);
  const float right = ParseFloat(numbers[1]);
  if (Contains(text, "/")) return right == 0 ? operands : ToText(left / right);
  if (Contains(text, "*")) return ToText(left * right);
  if (Contains(text, "-")) return ToText(left - right);
  if (Contains(text, "+")) return ToText(left + right);
  return operands;
}

}  // namespace tavu::AutomationCommandHelper
