/*
 * Reads reward strings such as "(1001*2~5@1#30),(1002@1#70),[1=0.5]" and lists or draws what they
 * give. `ParseGroups` gathers the entries into groups, each with a rate and weighted items, and
 * `getIdAndNumsFromRollString` caches that result by text. A draw changes nothing in the groups,
 * so one parsed text serves any number of rolls. Each group is rolled on its own and gives at most
 * one item.
 */
#include <algorithm>
#include <array>
#include <climits>
#include <map>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_short.h"
#include "data/conditions/parse_support.h"
#include "engine/core/random.h"
#include "engine/core/text.h"

namespace tavu::DataParserHelper {
namespace {

// Entries without a group number are counted up from 10001, so numbers written in the strings
// should stay below that to keep their groups apart.
constexpr int kAutomaticGroupBase = 10000;

struct roll_item {
  int id = 0;
  int min = 1;
  int max = 1;
  float weight = 1;
};

struct roll_group {
  float rate = 1;
  float total_weight = 0;
  std::vector<roll_item> items;
};

struct ItemFields {
  std::string id, amount, group, weight;
};

ItemFields SplitFields(std::string_view entry) {
  ItemFields fields;
  std::string* field = &fields.id;
  // A marker switches the field that the following characters go to, so the amount, group and
  // weight may come in any order after the id.
  for (const char character : Without(entry, "()")) {
    if (character == '*') {
      field = &fields.amount;
    } else if (character == '@') {
      field = &fields.group;
    } else if (character == '#') {
      field = &fields.weight;
    } else {
      *field += character;
    }
  }
  return fields;
}

roll_item ReadItem(const ItemFields& fields) {
  roll_item item{.id = EnumShort::ReadId(fields.id)};
  if (!fields.weight.empty()) item.weight = ParseFloat(fields.weight);
  // "3" splits into one piece, which is both front and back, so both bounds are 3. "2~5" gives 2
  // and 5. An empty amount, or one with more than one "~", leaves the default of 1.
  if (const auto bounds = Split(fields.amount, '~'); !fields.amount.empty() && bounds.size() <= 2) {
    item.min = ParseInt(bounds.front());
    item.max = ParseInt(bounds.back());
  }
  return item;
}

/// In the order of their first items.
std::vector<roll_group> ParseGroups(std::string_view text) {
  OrderedMap<int, roll_group> groups;
  std::map<int, float> rates;
  int automatic_group = kAutomaticGroupBase;
  // Brings the separators ")&(" and ")(" to the one form that the split below looks for.
  const std::string entries = Replace(Replace(Without(text, " "), ")&(", "),("), ")(", "),(");
  for (const std::string& entry : Split(entries, "),", EmptyPieces::Drop)) {
    if (entry.starts_with('[')) {
      for (const std::string& rate : Split(Without(entry, "[]"), ',')) {
        if (const auto sides = Split(rate, '='); sides.size() == 2)
          rates.emplace(ParseInt(sides[0]), ParseFloat(sides[1]));
      }
      continue;
    }
    const ItemFields fields = SplitFields(entry);
    // An entry without a group gets a fresh number and so is rolled independently of the others.
    roll_group& group = groups[fields.group.empty() ? ++automatic_group : ParseInt(fields.group)];
    group.total_weight += group.items.emplace_back(ReadItem(fields)).weight;
  }

  std::vector<roll_group> ordered;
  // Rates are applied only now because their list follows the items. A group without one has rate
  // 1 and is not held back.
  for (const auto& [number, group] : groups) ordered.emplace_back(group).rate = ValueOr(rates, number, 1.0f);
  return ordered;
}

void Roll(const roll_group& group, std::vector<id_and_num>& won) {
  float draw = Random::Range(0.0f, 1.0f);
  if (draw > group.rate) return;
  // A lone item keeps the first draw, so that its weight acts as a chance.
  if (group.items.size() > 1) draw = Random::Range(0.0f, group.total_weight);
  // Walks the running sum: with weights 1 and 3, a draw of 2.5 passes the first item (sum 1) and
  // stops at the second (sum 4).
  float sum = 0;
  for (const roll_item& item : group.items) {
    sum += item.weight;
    if (draw >= sum) continue;
    // Accepts bounds in either order. The upper end of the range is exclusive, hence the 1 added,
    // except where that would overflow.
    const auto [low, high] = std::minmax(item.min, item.max);
    won.push_back({item.id, Random::Range(low, high == INT_MAX ? high : high + 1)});
    return;
  }
}

}  // namespace

std::vector<id_and_num> getIdAndNumsFromRollString(std::string_view text, RollResult result_type) {
  thread_local ParseCache cache(ParseGroups);
  std::vector<id_and_num> result;
  for (const roll_group& group : cache(text)) {
    if (result_type == RollResult::Rolled) {
      Roll(group, result);
    } else if (result_type == RollResult::Possible || (group.rate >= 1 && group.items.size() == 1)) {
      // Without a roll the amount is the first bound, 2 for "2~5".
      for (const roll_item& item : group.items) result.push_back({item.id, item.min});
    }
  }
  return result;
}

}  // namespace tavu::DataParserHelper
