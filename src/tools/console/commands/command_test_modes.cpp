#include <fmt/format.h>

#include "data/conditions/data_parser_helper.h"
#include "data/prototype_storage.h"
#include "engine/core/log.h"
#include "game/modes/mode_switch.h"
#include "tools/automation/automation_commands.h"
#include "tools/console/commands/game_command.h"
#include "tools/testmode/game_mode_test.h"
#include "ui/features/login/login_scene.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

/// The stage that the batch battles are fought on.
constexpr int kBatchStage = 800001;
/// The select button of the first character slot on the login screen.
constexpr std::string_view kFirstSlot = "Click ItemCharaSlot,Btn_Select,0";

}  // namespace

void CommandBattle::TestBatchBattle(const ConsoleArguments& arguments) {
  if (arguments.empty()) return;
  GameModeTest& mode = GameModeTest::Instance();
  mode.ClearTestQueue();
  if (arguments[0] == "all") {
    for (const auto& row : PrototypeStorage::Instance().dict_batch_battle_config) mode.TestIdList.push_back(row->id);
  } else {
    for (const std::string& argument : arguments) {
      for (const int id : DataParserHelper::getIntListFromString(argument)) {
        if (id > 0) mode.TestIdList.push_back(id);
      }
    }
  }
  if (!GameManager::SetNextGameMode(GameModeType::Test, kBatchStage, 0, "")) {
    LogWarning("The batch test is refused: another fight is on its way");
  }
}

// The login scene enters with this id in place of the slot's; the server still decides whose character it lets in.
void CommandPlayer::HackedCharacter(const ConsoleArguments& arguments) {
  if (arguments.empty()) return LogInfo("arguments error.");
  const int id = StrictInt(arguments[0]);
  UIScene_Login::Instance().hacked_character_id = id;
  AutomationCommandUIClick::ExecuteString(kFirstSlot);
  ShowTip(fmt::format("Haked Player:{}", id));
}

}  // namespace tavu
