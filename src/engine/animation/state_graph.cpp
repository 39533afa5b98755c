/*
 * Looks up a graph's parameters and states by name and tests values against transition conditions.
 */
#include "engine/animation/state_graph.h"

#include <algorithm>

namespace tavu {
namespace {

// Where names repeat, the first one wins.
template <class Item>
int IndexOf(const std::vector<Item>& items, std::string_view name) {
  const auto found = std::ranges::find(items, name, &Item::name);
  return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

}  // namespace

// Comparisons are exact, with no tolerance. At the operand itself neither Above nor Below holds:
// with operand 2, a value of 2 fails both.
bool GraphCondition::Holds(double value) const {
  switch (test) {
    case Test::Equal:
      return value == operand;
    case Test::NotEqual:
      return value != operand;
    case Test::Above:
      return value > operand;
    case Test::Below:
      return value < operand;
  }
  return false;
}

int StateGraph::FindParameter(std::string_view wanted) const { return IndexOf(parameters, wanted); }

int StateGraph::FindState(std::string_view wanted) const { return IndexOf(states, wanted); }

}  // namespace tavu
