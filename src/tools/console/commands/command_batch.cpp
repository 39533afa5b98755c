/*
 * Queues the batch battles named on the console and switches the game to the test mode that fights
 * them.
 */
#include "data/conditions/data_parser_helper.h"
#include "data/prototype_storage.h"
#include "game/modes/mode_switch.h"
#include "tools/console/commands/game_command.h"
#include "tools/testmode/game_mode_test.h"

namespace tavu {
namespace {

/// The stage that the batch battles are fought on.
constexpr int kBatchStage = 800001;

}  // namespace

void CommandBattle::TestBatchBattle(const ConsoleArguments& arguments) {
  if (arguments.empty()) return;
  GameModeTest& mode = GameModeTest::Instance();
  // Ids are appended below, so those of an earlier command must go first.
  mode.ClearTestQueue();
  if (arguments[0] == "all") {
    for (const auto& row : PrototypeStorage::Instance().dict_batch_battle_config) mode.TestIdList.push_back(row->id);
  } else {
    // Each word may itself hold a list of ids; zero and negative ones are dropped.
    for (const std::string& argument : arguments) {
      for (const int id : DataParserHelper::getIntListFromString(argument)) {
        if (id > 0) mode.TestIdList.push_back(id);
      }
    }
  }
  GameManager::SetNextGameMode(GameModeType::Test, kBatchStage, 0, "");
}

}  // namespace tavu
