#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavu {

class CommandRegistry;

/// The scenes that `tavu --scene NAME` starts in place of the game: each scene file under "scenes/" that a tool adds
/// here, with the components it needs registered by that tool.
namespace TestScenes {

void Add(std::string name);
/// In the order they were added.
const std::vector<std::string>& Names();
/// Letter case aside, as scene names go.
bool Has(std::string_view name);

}  // namespace TestScenes

/// Registers the character test scene, the local game launcher and their components.
void RegisterTestScenes();
/// The scratch console command "test", which does nothing: a place to try code from the console.
void RegisterTestSceneCommands(CommandRegistry& registry);

}  // namespace tavu
