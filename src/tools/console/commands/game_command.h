/*
 * Declares the console's command groups, whose handlers share one signature: static, returning
 * nothing and taking a const ConsoleArguments. The Register of a group puts its commands into a
 * registry passed by reference, and ConsoleCommands calls them all while it builds the one it
 * hands out. The classes hold no state, so nothing has to be constructed before a command runs.
 */
#pragma once

#include "tools/console/command_registry.h"

namespace tavu {

/// The command classes hold only static operations; each adds its own to the registry.
class GameCommand {};

class CommandBattle : public GameCommand {
 public:
  // Call it only while the registry is being filled: ConsoleCommands gives the finished one out as
  // const, so a group can't add to it later.
  static void Register(CommandRegistry& registry);
  static void SetStageId(const ConsoleArguments& arguments);
  static void TestBatchBattle(const ConsoleArguments& arguments);
};

class CommandPlayer : public GameCommand {
 public:
  static void Register(CommandRegistry& registry);
  static void HackedCharacter(const ConsoleArguments& arguments);
  static void SetPlayerLevel(const ConsoleArguments& arguments);
  static void SetPlayerRebirth(const ConsoleArguments& arguments);
  static void SetPlayerProfession(const ConsoleArguments& arguments);
  static void Eval(const ConsoleArguments& arguments);
};

class CommandGame : public GameCommand {
 public:
  static void Register(CommandRegistry& registry);
  static void SetGameSpeed(const ConsoleArguments& arguments);
};

class CommandSystem : public GameCommand {
 public:
  static void Register(CommandRegistry& registry);
  static void TimeForward(const ConsoleArguments& arguments);
  static void FinishAdventure(const ConsoleArguments& arguments);
  static void GMSave(const ConsoleArguments& arguments);
};

// Declares Register alone, as do the skill, UI and graphic groups.
class CommandPet : public GameCommand {
 public:
  static void Register(CommandRegistry& registry);
};

class CommandSkill : public GameCommand {
 public:
  static void Register(CommandRegistry& registry);
};

class CommandUI : public GameCommand {
 public:
  static void Register(CommandRegistry& registry);
};

class CommandGraphic : public GameCommand {
 public:
  static void Register(CommandRegistry& registry);
};

class CommandItem : public GameCommand {
 public:
  static void Register(CommandRegistry& registry);
  static void AddItem(const ConsoleArguments& arguments);
  static void SetEquipSlotLevel(const ConsoleArguments& arguments);
};

}  // namespace tavu
