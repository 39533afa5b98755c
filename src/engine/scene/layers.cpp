/*
 * Keeps one map of layer names for the whole process, searched by string_view without making a
 * string.
 */
#include "engine/scene/layers.h"

#include <map>
#include <string>

namespace tavu::Layers {
namespace {

std::map<std::string, int, std::less<>>& ByName() {
  static std::map<std::string, int, std::less<>> layers{{"Default", kDefault}, {"UI", kUI}};
  return layers;
}

}  // namespace

// Defining a known name again moves it to the new layer.
void Define(int layer, std::string_view name) { ByName()[std::string(name)] = layer; }

int Find(std::string_view name) {
  const auto found = ByName().find(name);
  return found == ByName().end() ? -1 : found->second;
}

}  // namespace tavu::Layers
