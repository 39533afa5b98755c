#pragma once

namespace tavu {

class CommandRegistry;

/// Adds automation to the running program: its panels, the recording of button presses and the recorder's list.
void RegisterAutomation();
/// The console's "record" command.
void RegisterAutomationCommands(CommandRegistry& registry);

}  // namespace tavu
