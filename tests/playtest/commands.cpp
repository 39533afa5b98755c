#include "tests/playtest/commands.h"

namespace tavu::playtest {

CommandTable AllCommands() {
  CommandTable commands;
  AddBasicCommands(commands);
  AddPanelCommands(commands);
  AddSetUpCommands(commands);
  AddDialogCommands(commands);
  AddCellCommands(commands);
  AddModeCommands(commands);
  AddMazeCommands(commands);
  AddPreviewCommands(commands);
  AddLinkCommands(commands);
  return commands;
}

}  // namespace tavu::playtest
