#pragma once

#include <cstdint>
#include <string_view>

/// Scene objects lie on one of 32 layers, which cameras and physics queries pick by mask.
namespace tavu::Layers {

inline constexpr int kCount = 32;
inline constexpr int kDefault = 0;
inline constexpr int kUI = 5;
inline constexpr std::uint32_t kAll = ~0u;

/// Gives a layer the name by which content and code know it. "Default" and "UI" are there from the start.
void Define(int layer, std::string_view name);
/// -1 for an unknown name.
int Find(std::string_view name);

constexpr std::uint32_t Mask(int layer) { return layer >= 0 && layer < kCount ? 1u << layer : 0u; }

}  // namespace tavu::Layers
