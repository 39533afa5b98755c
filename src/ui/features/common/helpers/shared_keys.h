#pragma once

#include <string_view>

// The keys under which one group's panel leaves a value in `TD` for another group's: declared here, since a group
// includes of the others only common/ and lobby/.
namespace tavu {

/// In `TD::obj`: the material item that the equipment's level-up material panel shows, set by the panels that open it.
inline constexpr std::string_view kMaterialKey = "Chara_Equip_LvUp_Mat";

/// The character whose profile the social character panel opens on, set by the boards and the battle screen.
inline constexpr std::string_view kCheckedCharacterKey = "CharaInfo_CurCheck";

/// Set while the arena's main panel is open, so that a character's profile shows its arena skills.
inline constexpr std::string_view kInArenaKey = "CurrentInArenaMain";

/// Set, the item detail shows its item without a count.
inline constexpr std::string_view kItemDetailKey = "LookItemDetail";

/// The character that the character detail opens on.
inline constexpr std::string_view kCharacterDetailKey = "UserDetail_InCharaInfo";

/// In `TD::obj`: the notices that the notice detail shows, set at start-up and by the mail.
inline constexpr std::string_view kNoticesKey = "StartUpHaveSystemNoticeToShow";

/// In `TD::obj`: the runes and suit pieces that the exchange shops list. Absent, they list everything; empty, nothing.
inline constexpr std::string_view kRuneFilterKey = "RuneFilter_InArenaShop";
inline constexpr std::string_view kSuitFilterKey = "SuitFilter_InArenaShop";

}  // namespace tavu
