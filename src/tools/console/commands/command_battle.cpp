#include "engine/core/log.h"
#include "protocol/requests.h"
#include "shell/game_debug.h"
#include "tools/console/commands/game_command.h"

namespace tavu {
namespace {

/// A command that sets a switch to its word; `flips` also turns it over when there is no word.
ConsoleCommand Switch(std::string text, std::string help, bool& setting, bool flips = false, bool inverted = false) {
  return {std::move(text), std::move(help), [&setting, flips, inverted](const ConsoleArguments& arguments) {
            if (arguments.empty()) {
              if (flips) setting = !setting;
              return;
            }
            if (const std::optional<bool> on = SwitchWord(arguments[0])) setting = *on != inverted;
          }};
}

}  // namespace

void CommandBattle::Register(CommandRegistry& registry) {
  registry.Add({"set stage id", "Set Current Stage By Id", &SetStageId});
  registry.Add({"win", "Battle win immediately.", [] {
                  LogInfo("You Win!");
                  LogInfo("Not implemented");
                }});
  registry.Add(Switch("spawn enemy", "Spawn enemy on/off.", GameDebug::IsSpawnEnenmy));
  registry.Add(Switch("ai attack", "Set Auto Attack", GameDebug::IsAutoAttack));
  registry.Add(Switch("show buff", "on/off", GameDebug::ShowBuff, true));
  registry.Add(Switch("show cd", "on/off", GameDebug::ShowCD, true));
  registry.Add(Switch("chara info", "on/off", GameDebug::ShowCharaInfo, true));
  registry.Add(Switch("damage random", "on/off", GameDebug::DisableRandomDamage, false, true));
  registry.Add(Switch("normal attack", "on/off", GameDebug::DisableNormalAttack, false, true));
  registry.Add(Switch("power adjust", "on/off", GameDebug::DisablePowerAdjust, false, true));
  registry.Add(
      {"show boss power", "", [](const ConsoleArguments&) { GameDebug::DebugBossPower = !GameDebug::DebugBossPower; }});
  registry.Add({"batch battle", "", &TestBatchBattle});
}

void CommandBattle::SetStageId(const ConsoleArguments& arguments) {
  if (arguments.empty()) return;
  const int id = StrictInt(arguments[0]);
  LogInfo("set stage {}", id);
  Protocol_gm::GMJumpStage(id);
}

}  // namespace tavu
