#pragma once

#include <initializer_list>
#include <string_view>

#include "tests/playtest/script.h"

namespace tavu::playtest {

/// Every command. Each group of them has a source file with one `Add…Commands`.
CommandTable AllCommands();

/// A new player's road from the login to the campaign's first battle, with its panels.
inline constexpr std::string_view kRoadToCampaignBattle = R"(
wait-panel Login
tap Login 3
wait-panel LoginMain
tap LoginMain 1
wait-panel CharaCreate
wait 2
type CharaCreate 3 Aria
tap CharaCreate 2
wait-panel BattleMain
wait-gone Loading
wait 5
)";

/// Plays script lines from inside a command; a failure names the line that failed.
void PlayLines(Driver& driver, std::initializer_list<std::string_view> lines);

void AddBasicCommands(CommandTable& commands);
void AddPanelCommands(CommandTable& commands);
void AddSetUpCommands(CommandTable& commands);
void AddDialogCommands(CommandTable& commands);
void AddCellCommands(CommandTable& commands);
void AddModeCommands(CommandTable& commands);
void AddMazeCommands(CommandTable& commands);
void AddPreviewCommands(CommandTable& commands);
void AddLinkCommands(CommandTable& commands);
void AddCharacterCommands(CommandTable& commands);
void AddClockCommands(CommandTable& commands);
void AddGuiCommands(CommandTable& commands);
void AddBatchCommands(CommandTable& commands);
void AddTestSceneCommands(CommandTable& commands);
void AddAutomationCommands(CommandTable& commands);
void AddSettlingCommands(CommandTable& commands);
void AddHoldCommands(CommandTable& commands);
void AddDrawingCommands(CommandTable& commands);

}  // namespace tavu::playtest
