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

/// How the maze's resources panel opens, set by the maze's panels and the battle screen's maze menu.
inline constexpr std::string_view kMazeResourceModeKey = "MazeResourceMode";

/// The maze room task whose award the award panel shows.
inline constexpr std::string_view kMazeRoomTaskKey = "MazeOpenRoomTask_Id";

/// The buff that a raider took into a raid.
inline constexpr std::string_view kPlunderBuffKey = "PlunderUsedBuffId";

/// In `TD::val`: the count dialog's buy record is a maze good, or a plain item.
inline constexpr std::string_view kBuyNormalItemKey = "BuyNormalItem";
inline constexpr std::string_view kBuyMazeGoodKey = "BuyMazeGood";

/// In `TD::obj`: the market's `Goods` that the goods detail shows.
inline constexpr std::string_view kMarketGoodsDetailKey = "ItemMackerGoods_goodsDetail";

/// In `TD::obj`: the arena's `ladder_shop_config` row that the count dialog sells.
inline constexpr std::string_view kArenaShopGoodKey = "AreanShopGood";

/// In `TD::obj`: the guild shop's row that the count dialog sells.
inline constexpr std::string_view kGuildShopItemKey = "Guild_Shop_Item";

/// The leaderboard's tab that a jump opens it on.
inline constexpr std::string_view kRankTabJumpKey = "Jump_RankTypeID";

/// The maze rule that the rule panel shows.
inline constexpr std::string_view kMazeRuleKey = "MazeRule_InMaze";

/// Set, the battle screen doesn't announce the next stage.
inline constexpr std::string_view kSkipStageNoticeKey = "NotShowStageNotify_BattleMain";

/// 1 from a guild raid challenge's start until its battle ends.
inline constexpr std::string_view kRaidChallengingKey = "GuildCopy_Challenging";

/// The guild war's temple whose fight has begun, for the award's way back to it.
inline constexpr std::string_view kLastTempleKey = "GvgBattleMain_LastshendianID";

/// The items that a won guild war fight brought, for the award pop-up.
inline constexpr std::string_view kSuccessIncomeKey = "GuildWard_SuccessIncome";

/// The damage done to the world boss, for its result panel.
inline constexpr std::string_view kWorldBossDamageKey = "WorldBossDiamage";

/// The character that the chat's private tab opens on.
inline constexpr std::string_view kPrivateUserKey = "SelectPrivateUser_ChatMain";

/// The ranking arena fight's outcome, which the battle screen leaves.
inline constexpr std::string_view kRankingChallengeResultKey = "RankingArenaChallengeResult";

/// Set while an adventurer's quest's battle is under way, and removed when another mode starts.
inline constexpr std::string_view kQuestUnderWayKey = "CharaAdventureQuest";

/// Set while a guild war challenge is under way, from its request to the end of its fight.
inline constexpr std::string_view kFightingKey = "GuildBattleChallengeInfo_GuildBattle";

/// The stage being fought in the melting dungeon, which its panel names.
inline constexpr std::string_view kMeltingChallengeKey = "MelthingCopyChallenging";

/// The constellation that the detail panel shows when it opens; the overview leaves it for the detail panel too.
inline constexpr std::string_view kConstellationIdKey = "ConstellationId_InConstellation";

/// Set once the advice to grow stronger has been shown after a defeat.
inline constexpr std::string_view kAdviceShownKey = "BattlePowerUpPanel_Show";

}  // namespace tavu
