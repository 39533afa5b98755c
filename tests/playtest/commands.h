#pragma once

#include <initializer_list>
#include <string_view>

#include "tests/playtest/script.h"

namespace tavu::playtest {

/// Every command. Each group of them has a source file with one `Add…Commands`.
CommandTable AllCommands();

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

}  // namespace tavu::playtest
