#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/layers.h"

namespace tavu {

/// A set of layers. Authored as names or numbers: "Default UIModel", or "all -UI" for all but one.
struct LayerMask {
  std::uint32_t bits = Layers::kAll;

  bool Has(int layer) const { return (bits & Layers::Mask(layer)) != 0; }
};

bool ParseValue(std::string_view text, LayerMask& mask);
std::string FormatValue(const LayerMask& mask);

}  // namespace tavu
