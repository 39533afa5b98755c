#pragma once

#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "game/player/items/item_types.h"

namespace tavu {

/// Rich-text colour tags.
namespace UIFeatureColor {

/// `color` is a name or a "#" code.
std::string Colored(std::string_view text, std::string_view color);
std::string Colored(std::string_view text, Color color);

inline std::string SetPowerChangeColor(std::string_view text) { return Colored(text, "#eda339"); }
inline std::string SetAttrAddColor(std::string_view text) { return Colored(text, "#64ba2e"); }
inline std::string SetAttrReduceColor(std::string_view text) { return Colored(text, "#ef4941"); }
inline std::string NotEnoughItems(std::string_view text) { return Colored(text, "red"); }
inline std::string EnoughItems(std::string_view text) { return Colored(text, "#00e87e"); }

/// The first colour code of a tagged text; black if it has none.
Color getRawColor(std::string_view input);
/// Removes the closing tags, and the opening ones that equal the first.
std::string getRawText(std::string_view input);

}  // namespace UIFeatureColor

namespace UIFeatureCommon {

/// An `ItemQualityType`, or its number as the tables give it.
struct AnyQuality {
  AnyQuality(ItemQualityType quality) : type(quality) {}
  AnyQuality(int quality) : type(static_cast<ItemQualityType>(quality)) {}
  ItemQualityType type;
};

/// Black for what is no quality.
Color GetQualityColor(AnyQuality quality);
/// "#FF7F00"
std::string RGBToHexColor(float r, float g, float b, float a = 1);
inline std::string RGBToHexColor(Color color) { return RGBToHexColor(color.r, color.g, color.b); }

// The sprites of quality frames.
std::string GetQualityImg(AnyQuality quality);
std::string GetPetQualityImg(AnyQuality quality);
std::string GetPetSeekSkillAndAttrQualityImg(AnyQuality quality);
std::string GetStampQualityImg(AnyQuality quality);
std::string GetStampQualityImg1(AnyQuality quality);
inline std::string GetPetFoodQualityImg(AnyQuality quality) { return GetQualityImg(quality); }
inline std::string GetPetStarImg(AnyQuality quality) { return GetPetQualityImg(quality); }

}  // namespace UIFeatureCommon
}  // namespace tavu
