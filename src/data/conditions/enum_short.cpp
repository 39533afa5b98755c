/*
 * Translates the short words of configuration texts into numbers. One dictionary is built at the
 * first lookup from the condition table, the tips table and the runs of extra keys. ReadId tries
 * the dictionary first and reads the text as a number only if the word is unknown.
 */
#include "data/conditions/enum_short.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/ordered_map.h"
#include "engine/core/text.h"

namespace tavu::EnumShort {
namespace {

// Space-separated keys numbered upwards from the first: a run starting at 5 with "a b c" gives 5,
// 6 and 7. Inserting a key in the middle therefore renumbers those after it.
struct KeyRun {
  int first;
  std::string_view keys;
};

struct NamedId {
  int id;
  std::string_view name;
  std::string_view key;
};

// Tips rows have no key of their own and are always reached by their lowercased name.
constexpr NamedId kNamedIds[] = {
#define CONDITION(id, name, record, field, key) {id, #name, key},
#include "data/conditions/conditions.def"
#define TIPS_TYPE(id, name, events) {id, #name, ""},
#include "data/conditions/tips_types.def"
};

constexpr KeyRun kKeyRuns[] = {
#define KEYS(first, keys) {first, keys},
#include "data/conditions/short_keys.def"
};

OrderedMap<std::string, int> BuildDictionary() {
  OrderedMap<std::string, int> dictionary;
  const auto add = [&](const std::string& key, int value) {
    // A repeated key is logged and keeps its first value, so condition names win over tips names,
    // and both win over the key runs.
    if (!dictionary.emplace(key, value).second) LogError("Duplicate short key {}", key);
  };
  // Only a name standing in for a missing key is lowercased. An explicit key stays as written, and
  // lookups must match its case.
  for (const NamedId& named : kNamedIds)
    add(named.key.empty() ? ToLower(named.name) : std::string(named.key), named.id);
  for (const KeyRun& run : kKeyRuns) {
    // The number advances for a duplicate key too, so the keys behind it keep their values.
    for (int value = run.first; const std::string& key : Split(run.keys, ' ')) add(key, value++);
  }
  return dictionary;
}

}  // namespace

int getEnumFromShort(std::string_view key) {
  static const OrderedMap<std::string, int> m_short_dict = BuildDictionary();
  return ValueOr(m_short_dict, key, kUnknown);
}

int ReadId(std::string_view text) {
  const int id = getEnumFromShort(text);
  // Since -1 marks an unknown word, a key with that value could not be told from a missing one.
  return id == kUnknown ? ParseInt(text) : id;
}

}  // namespace tavu::EnumShort
