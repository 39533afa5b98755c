/*
 * Builds the one command registry on the first call and returns that same object to later callers.
 * The static's initialisation runs the lambda once, even with several threads calling; a Register
 * function must not call ConsoleCommands, since that would re-enter the unfinished initialisation.
 */
#include "tools/automation/automation.h"
#include "tools/console/command_registry.h"
#include "tools/console/commands/game_command.h"
#include "tools/testscenes/test_scenes.h"

namespace tavu {

const CommandRegistry& ConsoleCommands() {
  static const CommandRegistry registry = [] {
    CommandRegistry commands;
    CommandBattle::Register(commands);
    CommandPlayer::Register(commands);
    CommandGame::Register(commands);
    CommandSystem::Register(commands);
    CommandItem::Register(commands);
    CommandPet::Register(commands);
    CommandSkill::Register(commands);
    CommandUI::Register(commands);
    CommandGraphic::Register(commands);
    RegisterAutomationCommands(commands);
    RegisterTestSceneCommands(commands);
    return commands;
  }();
  return registry;
}

}  // namespace tavu
