/*
 * Turns the text between an enumeration's braces into a table of names and values and answers
 * look-ups both ways. The constructor reads the items in order, and Evaluate resolves explicit
 * values through Parse on the half-built table, so an item can refer only to names before it.
 * NameOf and Parse then just read the entries.
 */
#include "engine/core/enum_names.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/text.h"

namespace tavu {
namespace {

// Recurses on both sides of a shift, so `1 << 4` becomes 16. Parse covers decimals as well as
// names once digit separators are gone.
int Evaluate(const std::string& expression, const EnumTable& earlier) {
  if (const auto operands = Split(expression, "<<"); operands.size() == 2) {
    return Evaluate(Trim(operands[0]), earlier) << Evaluate(Trim(operands[1]), earlier);
  }
  if (expression.starts_with("0x")) return std::stoi(expression, nullptr, 16);
  if (const auto value = earlier.Parse(Replace(expression, "'", ""))) return *value;
  throw std::logic_error("TAVU_ENUM cannot read the value '" + expression + "'");
}

}  // namespace

EnumTable::EnumTable(std::string_view declaration) {
  int next = 0;
  for (const std::string& item : Split(declaration, ',', EmptyPieces::Drop)) {
    const std::vector<std::string> sides = Split(item, '=');
    // An explicit value also restarts the count: `A, B = 4, C` gives 0, 4 and 5.
    if (sides.size() > 1) next = Evaluate(Trim(sides[1]), *this);
    entries_.push_back({Trim(sides[0]), next++});
  }
}

const EnumTable::Entry* EnumTable::Find(int value) const {
  const auto entry = std::ranges::find(entries_, value, &Entry::value);
  return entry == entries_.end() ? nullptr : &*entry;
}

std::string EnumTable::NameOf(int value) const {
  const Entry* entry = Find(value);
  return entry ? entry->name : ToText(value);
}

std::optional<int> EnumTable::Parse(std::string_view text) const {
  if (const auto number = TryParseInt(text)) return number;
  for (const Entry& entry : entries_) {
    if (entry.name == text) return entry.value;
  }
  for (const Entry& entry : entries_) {
    if (LooselyEqual(entry.name, text)) return entry.value;
  }
  return std::nullopt;
}

bool LooselyEqual(std::string_view a, std::string_view b) {
  const auto skip = [](std::string_view& name) {
    // When only separators are left the search returns npos, which min turns into dropping the
    // whole rest.
    name.remove_prefix(std::min(name.find_first_not_of("-_"), name.size()));
  };
  for (skip(a), skip(b); !a.empty() && !b.empty(); skip(a), skip(b)) {
    if (!EqualsIgnoreCase(a.substr(0, 1), b.substr(0, 1))) return false;
    a.remove_prefix(1);
    b.remove_prefix(1);
  }
  return a.empty() && b.empty();
}

}  // namespace tavu
