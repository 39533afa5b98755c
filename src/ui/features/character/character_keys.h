#pragma once

#include <string_view>

// What the character panels share: the keys they leave each other values under in `TD`, and numbers that more than
// one of them reads.
namespace tavu {

/// The character whose attributes the attributes panel shows.
inline constexpr std::string_view kAttributesKey = "UserProDetail_InCharaInfo";

/// The stage that the character panels show the character's model on.
inline constexpr std::string_view kStageAsset = "CharacterStage";

/// The sprite beside a reborn character's level.
inline constexpr std::string_view kRebirthIcon = "UI_Icon_Rebirth";

}  // namespace tavu
