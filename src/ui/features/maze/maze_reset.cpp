/*
 * Resets the maze in stages, each of which may stop or wait for the player. DoReset looks for
 * unclaimed chests, RealDoReset checks the price and the chosen floor, and Refresh drops the known
 * rooms, sends the request and closes the panel that asked. When the reply comes, the maze mode is
 * started again on the current floor. The cost passed along only tells paid from free; the price
 * checked is worked out anew.
 */
#include "ui/features/maze/maze_reset.h"

#include <algorithm>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/temp_data.h"
#include "data/wire/daily_buy.h"
#include "game/actors/audio/audio_manager.h"
#include "game/modes/mode_types.h"
#include "game/player/quests/quest.h"
#include "game/rules/activity/task_rules.h"
#include "game/rules/common/costs.h"
#include "game/rules/maze/plunder_rules.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/framework/ui_hub.h"

namespace tavu::UIFeaturePlunder {
namespace {

constexpr MessageId kChestsUnclaimed{10468}, kBackUpward{10417};
constexpr int kDailyFreeResets = ENUM_CONDITION_DAILY_MAZE_RESET_COUNT;

std::string Message(MessageId id) { return DataParserHelper::getMessage(id); }

// Any value other than kFromMazaResources closes the floor selection.
void ClosePanel(int panel) {
  UIHub::CloseUI(panel == kFromMazaResources ? UIPanelType::MazaResources : UIPanelType::SelectMaze);
}

// The action is moved into the dialog and may run long after the caller has returned, so callers
// capture their arguments by value.
void Ask(MessageId question, std::function<void()> then) {
  UIHub::LoadCheckDialog_Notify(Message(question),
                                {{UIEnum_CheckDlgBtnType::Confirm, Message(Messages::kConfirm)},
                                 {UIEnum_CheckDlgBtnType::Cancel, Message(Messages::kCancel)}},
                                UIHub::OnConfirm(std::move(then)));
}

void MazeRefreshCallBack() {
  // Set before StartMode so the entry it causes can find it, and removed if the mode doesn't
  // start, else a later entry would skip its notice.
  TD::val.Set(kSkipStageNoticeKey, 1);
  const Ref<character_maze_info>& maze = DataStorage::Instance().my_character_maze_info;
  if (!UIFeatureCommon::StartMode(GameModeType::MazeAdventure, maze ? maze->current_maze : 0)) {
    TD::val.Remove(kSkipStageNoticeKey);
  }
}

void Refresh(int cost, int mapMapConfigId, int panel) {
  // The rooms of the new floor come with the reply. A refused one brings none, so the floor that stays is asked for
  // again, else its map would be blank and its rooms inert.
  DataStorage::Instance().dict_maze_room_info.Clear();
  // Only the sign of the cost is sent, as 1 for paid and 0 for free.
  Protocol_character::MazeRefresh(cost > 0 ? 1 : 0, mapMapConfigId);
  ProtocolManager::SetHttpCallback(MazeRefreshCallBack, [] { Protocol_character::MazeGetInfo(); });
  ClosePanel(panel);
}

}  // namespace

int FreeResetsLeft() { return UIFeatureSysCost::GetLeftCanUseTime(kDailyFreeResets); }
int PaidResetsLeft() { return UIFeatureSysCost::GetLeftCanBuyTime(ENUM_DAILY_BUY_DAILY_BUY_MAZE_RESET_COUNT); }
int NextResetPrice() {
  return UIFeatureSysCost::GetAllCostBuySeveralTimes(ENUM_DAILY_BUY_DAILY_BUY_MAZE_RESET_COUNT, 1);
}

void DoReset(int cost, int mapMapConfigId, int panel) {
  const std::vector<Ref<Quest>> chests = UIFeatureActivity::GetMazeProTask();
  // A chest counts as waiting when its quest is completed but not yet rewarded; one is enough to
  // ask. Confirming goes straight to RealDoReset, so the question isn't put twice.
  if (std::ranges::any_of(chests, [](const Ref<Quest>& quest) { return quest->Completed() && !quest->Rewarded(); })) {
    Ask(kChestsUnclaimed, [=] { RealDoReset(cost, mapMapConfigId, panel); });
    return;
  }
  RealDoReset(cost, mapMapConfigId, panel);
}

void RealDoReset(int cost, int mapMapConfigId, int panel) {
  if (cost > 0) {
    // The price depends on how many resets were bought already: after 2, the third one's price is
    // checked. A price of type 0 needs no money check.
    const int bought = DataGetHelper::GetConditionValue(ENUM_DAILY_BUY_DAILY_BUY_MAZE_RESET_COUNT);
    const UIFeatureSysCost::Price price =
        UIFeatureSysCost::GetCostByTimes(ENUM_DAILY_BUY_DAILY_BUY_MAZE_RESET_COUNT, bought + 1);
    if (price.type != 0 && !UIFeatureCommon::CheckCostMoneyEnough(price.type, price.num, true)) return;
    AudioManager::Instance().PlayUISESkipDef(UISound::kRefuse);
    ClosePanel(panel);
  }
  const Ref<maze_map_config> floor = GetMazeMapConfig(mapMapConfigId);
  // An unknown floor ends the reset here, before the rooms are cleared or a request is sent.
  if (!floor) return;
  const Ref<character_maze_info>& maze = DataStorage::Instance().my_character_maze_info;
  // Level 3 when the maze stands at 5 asks first; level 5 or deeper goes on without a question.
  if (maze && floor->level < maze->maze_level) {
    Ask(kBackUpward, [=] { Refresh(cost, mapMapConfigId, panel); });
    return;
  }
  Refresh(cost, mapMapConfigId, panel);
}

}  // namespace tavu::UIFeaturePlunder
