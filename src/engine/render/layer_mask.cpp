/*
 * Reads a layer mask from text and writes one back as layer numbers.
 */
#include "engine/render/layer_mask.h"

#include "engine/core/text.h"

namespace tavu {

bool ParseValue(std::string_view text, LayerMask& mask) {
  std::uint32_t bits = 0;
  // Words apply from left to right, starting from no layers, so "-UI all" ends as every layer. An
  // unknown word returns before `mask` is touched.
  for (const std::string& word : SplitAny(text, " ,;", EmptyPieces::Drop)) {
    const bool remove = word.starts_with('-');
    const std::string name = word.substr(remove ? 1 : 0);
    const std::uint32_t named = name == "all" ? Layers::kAll : Layers::Mask(ParseInt(name, Layers::Find(name)));
    if (named == 0) return false;
    bits = remove ? bits & ~named : bits | named;
  }
  mask.bits = bits;
  return true;
}

std::string FormatValue(const LayerMask& mask) {
  std::vector<int> layers;
  for (int layer = 0; layer < Layers::kCount; ++layer) {
    if (mask.Has(layer)) layers.push_back(layer);
  }
  return Join(layers, " ");
}

}  // namespace tavu
