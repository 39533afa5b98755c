#pragma once

#include "tests/playtest/script.h"

namespace tavu::playtest {

/// Every command. Each group of them has a source file with one `Add…Commands`.
CommandTable AllCommands();

void AddBasicCommands(CommandTable& commands);
void AddPanelCommands(CommandTable& commands);
void AddSetUpCommands(CommandTable& commands);
void AddDialogCommands(CommandTable& commands);
void AddCellCommands(CommandTable& commands);
void AddModeCommands(CommandTable& commands);
void AddMazeCommands(CommandTable& commands);
void AddPreviewCommands(CommandTable& commands);
void AddLinkCommands(CommandTable& commands);

}  // namespace tavu::playtest
