/*
 * Turns condition text into a list of comparisons, and a list back into text. ParseExpression cuts
 * the text at closing brackets, ParseComparison reads each piece, and pieces that compare nothing
 * are dropped without an error. getConditionsFromString runs this behind a cache, so a repeated
 * text is looked up and not parsed again. Brackets only delimit comparisons: they do not nest, and
 * the result is one flat list in the order of the text.
 */
#include <optional>
#include <utility>

#include <fmt/format.h>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_short.h"
#include "data/conditions/parse_support.h"
#include "engine/core/text.h"

namespace tavu::DataParserHelper {
namespace {

// An operator that contains another comes before it.
constexpr std::string_view compare_strs[] = {"!=", ">=", "<=", "=", ">", "<"};
// Applied in this order, each to the result of the one before. "*" and "," both mean "at least",
// so "390001*4" becomes "390001>=4".
constexpr std::pair<std::string_view, std::string_view> kOperatorSpellings[] = {
    {"==", "="}, {"*", ">="}, {",", ">="}, {"><", "!="}, {"<>", "!="}};

// Gives nothing for a piece without a usable left side, which includes a piece with no operator
// and the empty one behind the last bracket.
std::optional<condition> ParseComparison(std::string_view written) {
  std::string piece = Without(written, "()");
  for (const auto& [spelling, canonical] : kOperatorSpellings) piece = Replace(piece, spelling, canonical);

  condition parsed;
  // Splitting at ")" leaves the joiner at the front of the next piece, as in "|(%count%<3". The
  // bracket is already gone here, and the joiner has to be read before the next step removes it.
  if (piece.starts_with('|')) parsed.left_operation = "|";
  piece = Without(piece, "&|");
  for (const std::string_view compare : compare_strs) {
    // Two sides mean that the operator was found. "level>=5" stays whole for "!=" and falls into
    // "level" and "5" for ">=", which ends the search.
    const std::vector<std::string> sides = Split(piece, compare, EmptyPieces::Drop);
    if (sides.size() != 2) continue;
    parsed.compare = compare;
    if (Contains(sides[0], "%")) parsed.left_str = sides[0];
    parsed.id = EnumShort::ReadId(sides[0]);
    parsed.value = ParseFloat(sides[1]);
    break;
  }
  // A variable such as "%count%" has no positive id, so its text alone keeps the comparison.
  if (parsed.id <= 0 && parsed.left_str.empty()) return std::nullopt;
  return parsed;
}

std::vector<condition> ParseExpression(std::string_view text) {
  std::vector<condition> conditions;
  // With "&" in place of the comma, "(a<3),(b<4)" gives the second piece "&(b<4". A comma left in
  // front would be taken for the operator ">=".
  for (const std::string& piece : Split(Replace(Replace(text, "),(", ")&("), ")(", ")&("), ')')) {
    if (std::optional<condition> parsed = ParseComparison(piece)) conditions.push_back(std::move(*parsed));
  }
  return conditions;
}

}  // namespace

const std::vector<condition>& getConditionsFromString(std::string_view text) {
  // Each thread fills a cache of its own, and the returned reference points to the entry there.
  thread_local ParseCache dict_condition_parse(ParseExpression);
  return dict_condition_parse(text);
}

// Operators come out in their canonical spelling, so "(390001*4)" returns as "(390001>=4)". The
// joiner written is always "&".
std::string getStringFromCondition(const std::vector<condition>& conditions) {
  std::vector<std::string> pieces;
  for (const condition& each : conditions) {
    pieces.push_back(fmt::format("({}{}{})", each.id, each.compare, ToText(each.value)));
  }
  return Join(pieces, "&");
}

}  // namespace tavu::DataParserHelper
