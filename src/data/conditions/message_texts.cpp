/*
 * Turns message and condition templates from the configuration tables into display text by
 * swapping markers between percent signs for values. `getStrReplaceParams` cuts a template into
 * tokens and lets `FillToken` print or calculate each one from up to four numbers.
 * `getConditionDescription` picks a row and a wording, fills the fixed markers in turn and hands
 * the result to `getSpeicalReplace`, so that one must stay last. The tables are only read here,
 * and a missing row gives an empty text.
 */
#include <array>
#include <optional>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/eval_manager.h"
#include "data/conditions/parse_support.h"
#include "data/prototype_storage.h"
#include "engine/core/text.h"

namespace tavu::DataParserHelper {
namespace {

constexpr int kItemBlock = 100'000;
// The length of "%p1%" or "%n1%", a bare reference with nothing to calculate. Longer tokens such
// as "%p1*2%" or "%num1%" go through `EvalManager`.
constexpr std::size_t kLongestPlainToken = 4;

using Parameters = std::array<float, 4>;

/// The first "p1" or "percent1" in a token, given "p" and "percent"; "" if there is none.
std::string_view FindReference(std::string_view token, std::string_view letter, std::string_view word) {
  // Tries each position in turn, so the leftmost reference wins. In "%percent1%" the letter "p" is
  // followed by "e", not a digit, so the longer word gets its turn at the same position. The
  // result is a view into the token and ends with its digit, which `FillToken` relies on.
  for (; !token.empty(); token.remove_prefix(1)) {
    for (const std::string_view name : {letter, word}) {
      if (token.size() <= name.size() || !token.starts_with(name)) continue;
      if (token[name.size()] >= '1' && token[name.size()] <= '9') return token.substr(0, name.size() + 1);
    }
  }
  return {};
}

/// Nothing if the token is no placeholder.
std::optional<std::string> FillToken(std::string_view token, const Parameters& parameters) {
  std::string_view reference = FindReference(token, "p", "percent");
  const bool percentage = !reference.empty();
  // Percentages are looked for first, so a token that holds both kinds counts as a percentage.
  if (!percentage) reference = FindReference(token, "n", "num");
  if (reference.empty()) return std::nullopt;

  // Only four values exist: a higher digit is left as written.
  const std::size_t index = reference.back() - '1';
  if (index >= parameters.size()) return std::nullopt;
  const float value = parameters[index];
  // A percentage parameter is a fraction: 0.25 is shown as "25%".
  if (token.size() <= kLongestPlainToken) return percentage ? ToText(value * 100) + "%" : ToText(value);

  // A leading minus becomes a factor before the value goes in. With -5, "%-n1%" turns into
  // "-1*-5", where plain insertion would give "--5". The percent signs can go only after that
  // step, because they mark where the token starts.
  const std::string formula = Replace(Without(Replace(token, "%-", "%-1*"), "%"), reference, ToText(value));
  return percentage ? EvalManager::DoEval("(" + formula + ")*100", true) + "%" : EvalManager::DoEval(formula, false);
}

}  // namespace

std::string getMessage(int id) {
  const Ref<message_config> row = PrototypeStorage::Instance().dict_message_config.Get(id);
  if (!row) {
    OnMissingMessage().Raise(id);
    return {};
  }
  // The table spells a line break as a backslash and an "n", which becomes a real one here.
  return Replace(Replace(row->chs, "\\n", "\n"), " ", no_breaking_space);
}

Signal<int>& OnMissingMessage() {
  // Built on the first call, so a listener can connect at any time, even while other statics are
  // still being set up.
  static Signal<int> signal;
  return signal;
}

std::string getStrReplaceParams(std::string_view text, float param1, float param2, float param3, float param4) {
  std::string result(text);
  // The search runs over the untouched `text` while the changes go into `result`. Offsets
  // therefore stay valid, and the percent sign of an inserted "25%" is never mistaken for the
  // start of a token. In "50% of %p1%", "% of %" is no placeholder, so the search resumes at its
  // second sign and finds "%p1%".
  for (std::size_t open = text.find('%'); open != std::string_view::npos;) {
    const std::size_t close = text.find('%', open + 1);
    if (close == std::string_view::npos) break;
    const std::string_view token = text.substr(open, close - open + 1);
    const std::optional<std::string> filled = FillToken(token, {param1, param2, param3, param4});
    if (filled) result = Replace(result, token, *filled);
    // After a lone percent sign, the one that seemed to close it may open a placeholder.
    open = filled ? text.find('%', close + 1) : close;
  }
  return result;
}

std::string getConditionDescription(const condition& comparison, ConditionText output_format) {
  const PrototypeStorage& tables = PrototypeStorage::Instance();
  const int id = comparison.id;
  const bool is_item = id >= kItemBlock;
  // Items share one description row per block of 100,000: item 1234567 uses row 1200000. Smaller
  // ids have a row of their own.
  const Ref<condition_desc_config> row = tables.dict_condition_desc_config.Get(is_item ? id - id % kItemBlock : id);
  if (!row) return {};

  std::string text = output_format == ConditionText::Reached  ? row->reach_desc
                     : output_format == ConditionText::Failed ? row->failed_desc
                                                              : row->base_desc;
  if (!is_item) {
    text = Replace(text, "%enum%", row->enum_name);
  } else if (const Ref<item_config> item = tables.dict_item_config.Get(id)) {
    // The shared row can't name the item, so the name comes from the item's own row. Without that
    // row the marker stays in the text.
    text = Replace(text, "%enum%", item->name);
  }
  text = Replace(text, "%comp%", getCompStr(*row, comparison.compare, false));
  text = Replace(text, "%comp_reverse%", getCompStr(*row, comparison.compare, true));
  text = Replace(text, "%target%", ToText(comparison.value));
  text = Replace(text, "%value%", ToText(DataGetHelper::GetConditionValue(id)));
  // Runs after the values are in, so a marker may be built from one: "%profession_%value%%" first
  // becomes "%profession_201%" and then the name.
  return getSpeicalReplace(std::move(text));
}

std::string getConditionDescription(int condition_id, int value, ConditionText output_format) {
  return getConditionDescription({.id = condition_id, .value = static_cast<float>(value)}, output_format);
}

std::vector<std::string> getAllConditionsDesctription(std::string_view text, ConditionText output_format) {
  std::vector<std::string> descriptions;
  for (const condition& comparison : getConditionsFromString(text)) {
    descriptions.push_back(getConditionDescription(comparison, output_format));
  }
  return descriptions;
}

std::string getCompStr(const condition_desc_config& desc_row, std::string_view compare, bool reverse) {
  // `reverse` gives the wording of the opposite test, not of swapped sides: ">=" becomes "less",
  // and ">" becomes "less or equal".
  if (compare == ">=") return reverse ? desc_row.compare_less : desc_row.compare_great_equal;
  if (compare == "<=") return reverse ? desc_row.compare_great : desc_row.compare_less_equal;
  if (compare == ">") return reverse ? desc_row.compare_less_equal : desc_row.compare_great;
  if (compare == "<") return reverse ? desc_row.compare_great_equal : desc_row.compare_less;
  if (compare == "=" || compare == "==") return reverse ? desc_row.compare_unequal : desc_row.compare_equal;
  if (compare == "!=") return reverse ? desc_row.compare_equal : desc_row.compare_unequal;
  return desc_row.compare_less_equal;
}

std::string getSpeicalReplace(std::string text) {
  const RecordMap<profession_config>& professions = PrototypeStorage::Instance().dict_profession_config;
  // The check spares texts without such a marker a walk over the professions.
  if (Contains(text, "%profession_")) {
    for (const Ref<profession_config>& row : professions) {
      text = Replace(text, "%profession_" + ToText(row->profession_id) + "%", row->name);
    }
  }
  if (Contains(text, "%career_")) {
    for (const Ref<profession_config>& row : professions) {
      // The division must stay in floating point. Profession 201 gives 2 and answers to
      // "%career_2%", while 202 gives 2.01 and doesn't. Whole-number division would let every
      // profession from 201 to 300 claim the same marker.
      text = Replace(text, "%career_" + ToText(static_cast<float>(row->profession_id - 1) / 100) + "%", row->name);
    }
  }
  return text;
}

}  // namespace tavu::DataParserHelper
