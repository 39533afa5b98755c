/*
 * Gathers the commands of all groups into one table and lets a command play script lines of its
 * own through that table.
 */
#include "tests/playtest/commands.h"

#include <fmt/format.h>

#include <stdexcept>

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
  AddCharacterCommands(commands);
  AddClockCommands(commands);
  AddGuiCommands(commands);
  AddBatchCommands(commands);
  AddTestSceneCommands(commands);
  AddAutomationCommands(commands);
  AddSettlingCommands(commands);
  AddHoldCommands(commands);
  AddDrawingCommands(commands);
  return commands;
}

// Plays the lines in order and stops at the first that fails. Lines may nest: a failing tap inside
// a played "stage 3" reads: at "stage 3": at "tap Login 3", then the cause.
void PlayLines(Driver& driver, std::initializer_list<std::string_view> lines) {
  const CommandTable commands = AllCommands();
  for (const std::string_view line : lines) {
    const Step step(0, std::string(line));
    try {
      commands.Find(step).run(driver, step);
    } catch (const std::exception& error) {
      throw std::runtime_error(fmt::format("at \"{}\": {}", line, error.what()));
    }
  }
}

}  // namespace tavu::playtest
