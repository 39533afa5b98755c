#pragma once

#include <string_view>

namespace tavu {

class UIHandler;

// What the guild raid's panels hand each other through `TD`.

/// The chapter that the raid's main panel shows at its next refresh, once.
inline constexpr std::string_view kRaidChapterKey = "ChapterID_GuildFn_CopyMain";
/// The stage row that the stage detail shows.
inline constexpr std::string_view kRaidStageKey = "obj_GuildInfo_CopyMainStageDetail";
/// The player's own result on the stage shown.
inline constexpr std::string_view kRaidOwnResultKey = "info_GuildInfo_CopyAward";
/// The award task of the chapter that the preview shows.
inline constexpr std::string_view kChapterAwardTaskKey = "Guild_Chapter_Award_Taskid";
/// The text of the chapter-reset notice.
inline constexpr std::string_view kResetNoticeKey = "Guild_Reset_Desc";

/// The daily allowance of raid fights, whose count is the condition of the same id.
inline constexpr int ENUM_DAILY_LIMIT_DAILY_GUILD_STAGE = 1012;

/// A raid stage for the guild: no record yet, open, or its points at the total.
enum class Stage_stat { NotOpen = 0, Progress = 1, Complete = 2 };

namespace UIFeatureGuild {

/// Opens the notice of the first chapter that the server has reset since the player was last told, and counts it told.
void ShowChapterResetDialog();

}  // namespace UIFeatureGuild

void RegisterGuildRaid(UIHandler& handlers);
void RegisterGuildRaidMain(UIHandler& handlers);
void RegisterGuildRaidStageDetail(UIHandler& handlers);
void RegisterGuildRaidAward(UIHandler& handlers);
void RegisterGuildRaidChapters(UIHandler& handlers);
void RegisterGuildRaidDailyTask(UIHandler& handlers);
void RegisterGuildRaidWish(UIHandler& handlers);

}  // namespace tavu
