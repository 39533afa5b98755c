// The utility page of the manual protocol console: mail, tasks, red dots, the maze, plunder and unlocks.
#include <fmt/format.h>

#include "data/conditions/data_get_helper.h"
#include "data/data_storage.h"
#include "data/temp_data.h"
#include "engine/core/log.h"
#include "game/player/system_unlock_manager.h"
#include "game/tips/tips_manager.h"
#include "protocol/requests.h"
#include "tools/protocol-console/protocol_test_manual.h"
#include "ui/features/maze/plunder_units.h"
#include "ui/framework/ui_hub.h"

namespace tavu {
namespace {

DataStorage& Mine() { return DataStorage::Instance(); }

void OpenFirstTarget() {
  if (Mine().my_rob_target_info_arr.empty()) return;
  TD::obj.Set(PlunderKeys::kTarget, Mine().my_rob_target_info_arr.First());
  TD::val.Set(PlunderKeys::kMode, 1);
  UIHub::LoadUI(UIPanelType::PlunderedChara);
}

void EndRound(int row, const char* attack_left, const char* defend_left) {
  if (Mine().my_rob_target_info_arr.empty()) return;
  Protocol_character::RobEndBattle(Mine().my_rob_target_info_arr.First()->id, row, attack_left, defend_left);
}

}  // namespace

void ProtocolTestManual::show_utility_module() {
  if (Row("utility.GetAllEmail", kButtonWidth)) Protocol_utility::GetAllEmail(0, 10);
  if (Row("utility.OpenMail", kButtonWidth)) Protocol_utility::OpenEmail(100);
  for (const int task : {1001, 1004, 2001}) {
    if (Row(fmt::format("activity.CompleteTask {}", task), kButtonWidth)) Protocol_activity::CompleteTask(task, 0);
  }
  if (Row("TipsTest", kButtonWidth)) {
    TipsManager::Instance().CreateTipsDict();
    TipsManager::Instance().DebugPrint();
  }
  if (Row("resert Maze", kButtonWidth)) {
    Mine().dict_maze_room_info.Clear();
    Protocol_character::MazeRefresh(0, 0);
  }
  if (Row("search a rob chara", kButtonWidth)) Protocol_character::RobSearch(0);
  if (Row("load plunder chara UI", kButtonWidth)) OpenFirstTarget();
  if (Row("load plunder defensive UI", kButtonWidth)) UIHub::LoadUI(UIPanelType::DefensiveSetting);
  for (int row = 1; row <= 3; ++row) {
    if (Row(fmt::format("End plunder {} round success", row), kButtonWidth)) EndRound(row, "(0,1)", "(0,0)");
  }
  for (int row = 1; row <= 3; ++row) {
    if (Row(fmt::format("End plunder {} round failed", row), kButtonWidth)) EndRound(row, "(0,0)", "(0,1)");
  }
  if (Row("Load Maza Resources", kButtonWidth)) UIHub::LoadUI(UIPanelType::MazaResources);
  if (Row("Load Plunder Record", kButtonWidth)) UIHub::LoadUI(UIPanelType::PlunderRecord);
  if (Row("SystemUnlockTest", kButtonWidth)) SystemUnlockManager::DebugPrint();
  if (Row("ShowConditions", kButtonWidth)) {
    for (const int condition : {106, 107, 108, 432, 433}) {
      LogInfo("Condition {}: {}", condition, DataGetHelper::GetConditionValue(condition));
    }
  }
}

}  // namespace tavu
