/*
 * Keeps the list of scene names that can be started by name, and registers the test scenes with
 * their component types, their drawing pass and their console command. Add, Names and Has share
 * one list.
 */
#include "tools/testscenes/test_scenes.h"

#include <algorithm>

#include "engine/core/reflect.h"
#include "engine/core/text.h"
#include "engine/gui/immediate.h"
#include "tools/console/command_registry.h"
#include "tools/testscenes/gui_component.h"
#include "tools/testscenes/local_game_entry.h"
#include "tools/testscenes/pvp_buttons.h"
#include "tools/testscenes/small_components.h"
#include "tools/testscenes/test_chara.h"
#include "tools/testscenes/test_command.h"
#include "tools/testscenes/test_level.h"

namespace tavu {
namespace TestScenes {
namespace {

// The list is a local static, so it is built on first use and Add works even during the start-up
// of other static objects.
std::vector<std::string>& Registered() {
  static std::vector<std::string> names;
  return names;
}

}  // namespace

// A name that differs only in letter case counts as known: the first spelling stays and the later
// one is dropped.
void Add(std::string name) {
  if (!Has(name)) Registered().push_back(std::move(name));
}

const std::vector<std::string>& Names() { return Registered(); }

bool Has(std::string_view name) {
  return std::ranges::any_of(Registered(), [&](const std::string& known) { return EqualsIgnoreCase(known, name); });
}

}  // namespace TestScenes

void RegisterTestScenes() {
  RegisterTypes<GuiComponent, testChara, testLevel, LocalGameEntry, testAI, AITest, PlayerTest, StatTest, TestPVPButton,
                TestFriendFight, TestCommand, testLayer, testFloatNumber, testInventory>();
  immediate::AddPass(DrawGuiComponents);
  TestScenes::Add("CharacterTest");
  TestScenes::Add("LocalGameLauncher");
  TestScenes::Add("CommandTest");
}

void RegisterTestSceneCommands(CommandRegistry& registry) {
  registry.Add({"test", "This is a test", &TestCommand::Command});
}

}  // namespace tavu
