// CharaAdventureQuest: the adventurer quests on offer, their refreshes and today's count, with the quest cells
// ItemCharaAdventureQuest.
#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "engine/core/text.h"
#include "game/events.h"
#include "game/modes/game_mode_adventurer_quest.h"
#include "game/modes/game_root.h"
#include "game/modes/mode_types.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/rules/common/colors.h"
#include "game/rules/common/costs.h"
#include "game/rules/common/lookups.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "shell/time_manager.h"
#include "ui/events.h"
#include "ui/features/activity/activity_panels.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/lobby/main_menu.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

constexpr int ENUM_DAILY_LIMIT_ADVENTURE_QUEST_COUNT = ENUM_CONDITION_ADVENTURE_QUEST_COUNT;
constexpr int kFiveStars = 5;
constexpr double kFreeRefreshHours = 4;
// A free refresh that the server has not yet granted is asked for again no sooner than this.
constexpr double kAskAgainSeconds = 10;

struct Cost {
  int id = 0;
  int num = 0;
};

/// The first pair of a cost text; none leaves both 0, so that any amount is enough.
Cost FirstPair(const std::string& text) {
  const auto& pairs = DataParserHelper::getIdAndNumsFromString(text);
  return pairs.empty() ? Cost{} : Cost{pairs.front().id, pairs.front().num};
}

bool CanAfford(const Cost& cost) { return DataGetHelper::GetConditionValue(cost.id) >= cost.num; }

void Tip(MessageId message) { UIHudText_ValsChangeTip::Instance().Show(DataParserHelper::getMessage(message)); }

/// Neither button of any cell acts while a quest's battle is under way or none is left today.
bool MayStartOrFinish() {
  constexpr MessageId kNoneLeft{10727};
  constexpr MessageId kUnderWay{10728};
  if (TD::val.Contains(kQuestUnderWayKey)) {
    Tip(kUnderWay);
    return false;
  }
  if (UIFeatureSysCost::GetLeftCanUseTime(ENUM_DAILY_LIMIT_ADVENTURE_QUEST_COUNT) <= 0) {
    Tip(kNoneLeft);
    return false;
  }
  return true;
}

class UIBinderCharaAdventureQuest final : public ClosableBinder {
 public:
  enum Slot {
    Txt_Title = 1,
    Txt_LeftTimeTitle = 2,
    Txt_LeftTime = 3,
    Txt_RefreshTimeTitle = 4,
    Txt_RefreshTime = 5,
    Btn_Back = 6,
    Btn_Refresh = 7,
    Img_RefreshCostIcon = 8,
    Txt_RefreshCostNum = 9,
    Btn_OneKey = 10,
    Img_OneKeyCostIcon = 11,
    Txt_OneKeyCostNum = 12,
    Lst_Item = 13,
  };
  enum Event {
    CloseCharaAdventureQuest = 1,
    IntroduceCharaAdventureQuest = 2,
    RefreshCharaAdventureQuest = 3,
    OneKeyCharaAdventureQuest = 4,
    Close1CharaAdventureQuest = 5,
  };

  void OnStart() override {
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateTxt(Txt_LeftTimeTitle, kLeftTitle);
    onUpdateTxt(Txt_RefreshTimeTitle, kRefreshTitle);
    onUpdateName(Btn_Back, Messages::kBack);
    onUpdateName(Btn_Refresh, Messages::kRefresh);
    onUpdateName(Btn_OneKey, kFiveStarRefresh);
    const profession_setting& setting = *PrototypeStorage::Instance().s_profession_setting;
    refreshCost_ = ShowCost(setting.adventure_quest_refresh_cost, Img_RefreshCostIcon, Txt_RefreshCostNum);
    fivestarCost_ = ShowCost(setting.adventure_quest_5star_cost, Img_OneKeyCostIcon, Txt_OneKeyCostNum);
    Ask(0, 0);
  }

  void OnUpdate() override { UpdateRefreshTime(); }

  void AdventureQuestRefreshCallBack() {
    UpdateRefreshList();
    UpdateLeftTime();
    UpdateRefreshTime();
  }

  void UpdateLeftTime() {
    onUpdateTxt(Txt_LeftTime,
                fmt::format("{}/{}", UIFeatureSysCost::GetLeftCanUseTime(ENUM_DAILY_LIMIT_ADVENTURE_QUEST_COUNT),
                            UIFeatureSysCost::GetDailyLimitMaxTime(ENUM_DAILY_LIMIT_ADVENTURE_QUEST_COUNT)));
  }

  void OnRefresh() { ConfirmThenRefresh(refreshCost_, false); }
  void OnOneKey() { ConfirmThenRefresh(fivestarCost_, true); }

  static void Introduce() {
    TD::val.Set("AdventureQuestRule", 1);
    UIHub::LoadUI(UIPanelType::Rule);
  }

 private:
  static constexpr MessageId kTitle{10722};
  static constexpr MessageId kLeftTitle{10723};
  // Not 4618, which another screen holds.
  static constexpr MessageId kRefreshTitle{215101};
  static constexpr MessageId kFiveStarRefresh{10724};
  static constexpr MessageId kLoseFiveStars{10730};

  Cost ShowCost(const std::string& text, int icon, int amount) const {
    const Cost cost = FirstPair(text);
    if (cost.id == 0 && cost.num == 0) return cost;
    onUpdateImg(icon, UIFeatureCommon::GetItemIcon(cost.id));
    onUpdateTxt(amount, cost.num);
    return cost;
  }

  static std::vector<Ref<adventure_quest_info>> SortedSlots() {
    auto& slots = DataStorage::Instance().my_adventure_quest_info_arr;
    std::vector<Ref<adventure_quest_info>> rows = slots.ToVector();
    std::ranges::stable_sort(rows, {}, &adventure_quest_info::slot);
    return rows;
  }

  void UpdateRefreshList() { onUpdateLst(Lst_Item, SortedSlots()); }

  /// The next free refresh, four hours after the first slot's last one; once due it is asked for, one request at a
  /// time, and again only after a while if the server kept the time.
  void UpdateRefreshTime() {
    const std::vector<Ref<adventure_quest_info>> slots = SortedSlots();
    if (slots.empty()) return;
    const std::string& refreshed = slots.front()->system_refresh_time;
    const DateTime now = TimeManager::Now();
    const TimeSpan remaining = DateTime::Parse(refreshed).AddHours(kFreeRefreshHours) - now;
    if (remaining.TotalSeconds() > 0) {
      const int seconds = static_cast<int>(remaining.TotalSeconds());
      constexpr int kHour = 3600, kMinute = 60, kDay = 24;
      onUpdateTxt(Txt_RefreshTime, fmt::format("{:02}:{:02}:{:02}", seconds / kHour % kDay, seconds / kMinute % kMinute,
                                               seconds % kMinute));
      return;
    }
    onUpdateTxt(Txt_RefreshTime, "00:00:00");
    if (asking_) return;
    if (refreshed == askedFor_ && (now - askedAt_).TotalSeconds() < kAskAgainSeconds) return;
    askedFor_ = refreshed;
    askedAt_ = now;
    Ask(0, 0);
  }

  void Ask(int isDiamond, int isFiveStar) {
    asking_ = true;
    Protocol_character::AdventureQuestRefresh(isDiamond, isFiveStar);
    ProtocolManager::SetHttpCallback(
        this,
        [this] {
          asking_ = false;
          AdventureQuestRefreshCallBack();
        },
        [this] { asking_ = false; });
  }

  void ConfirmThenRefresh(Cost cost, bool fiveStars) {
    const auto refresh = [self = RefTo(this), cost, fiveStars] {
      if (!self) return;
      if (CanAfford(cost)) return self->Ask(1, fiveStars ? 1 : 0);
      UIFeatureCommon::CheckCostMoneyEnough(cost.id, cost.num, true);
    };
    const auto& slots = DataStorage::Instance().my_adventure_quest_info_arr;
    const bool losesFiveStars = slots.Find([](const adventure_quest_info& slot) { return slot.star > 4; }) != nullptr;
    if (!losesFiveStars) return refresh();
    UIHub::LoadCheckDialog_Notify(DataParserHelper::getMessage(kLoseFiveStars), UIHub::ConfirmAndCancelButtons(),
                                  UIHub::OnConfirm(refresh));
  }

  Cost refreshCost_;
  Cost fivestarCost_;
  bool asking_ = false;
  std::string askedFor_;
  DateTime askedAt_;
};

class UIBinderItemCharaAdventureQuest final : public UIBinder {
 public:
  enum Slot {
    Txt_Title = 1,
    Img_Star = 2,
    Txt_Des = 3,
    Btn_Receive = 4,
    Btn_Finished = 5,
    Img_FinishedCostIcon = 6,
    Txt_FinishedCostNum = 7,
    Lst_Awards = 8,
    Img_FiveStar = 9,
  };
  enum Event { DoReceive_CharaAdventureQuest = 1, DoFinished_CharaAdventureQuest = 2 };

  void OnStart(const AnyValue& info) override {
    onUpdateName(Btn_Finished, kFinish);
    onUpdateName(Btn_Receive, kHunt);
    adventureQuest_ = info.Object<adventure_quest_info>();
    if (!adventureQuest_) return;
    // A quest without a row leaves the one shown before.
    if (const auto row =
            PrototypeStorage::Instance().dict_adventure_quest_config.Get(adventureQuest_->adventure_quest_id))
      cf_ = row;
    if (!cf_) return;
    const int stars = adventureQuest_->star;
    onUpdateTxt(Txt_Title, cf_->name);
    onUpdateColor(Txt_Title, UIFeatureCommon::GetQualityColor(stars));
    onUpdateTxt(Txt_Des, cf_->description);
    onUpdateState_ShowOrHide(Img_FiveStar, stars >= kFiveStars);
    onUpdateState_ShowOrHide(Img_Star, stars < kFiveStars);
    if (stars < kFiveStars) onUpdateImg(Img_Star, "Icon_Card_star_" + ToText(stars));
    std::vector<Ref<Item>> awards;
    for (const id_and_num& pair : DataParserHelper::getIdAndNumsFromString(cf_->award)) {
      if (const Ref<Item> item = ItemManager::CreateItem(pair.id)) {
        item->Stack = pair.num;
        awards.push_back(item);
      }
    }
    onUpdateLst(Lst_Awards, awards);
    const Cost cost = FirstPair(PrototypeStorage::Instance().s_profession_setting->adventure_quest_farm_cost);
    if (cost.id == 0 && cost.num == 0) return;
    finishedCost_ = cost;
    onUpdateImg(Img_FinishedCostIcon, UIFeatureCommon::GetItemIcon(cost.id));
    onUpdateTxt(Txt_FinishedCostNum, cost.num);
  }

  void DoReceive() {
    if (!MayStartOrFinish() || !adventureQuest_ || !cf_ || !UIFeatureCommon::CheckNoFightOnItsWay()) return;
    TD::val.Set(kQuestUnderWayKey, cf_->id);
    const int stage = TryParseInt(cf_->stage).value_or(0);
    GameModeAdventurerQuest::Instance().SetupGame(cf_, adventureQuest_);
    if (!UIFeatureCommon::StartMode(GameModeType::AdventurerQuest, stage)) return TD::val.Remove(kQuestUnderWayKey);
    UINotifyMgr::Broadcast(Events::U2uJumpToMainmenu, UIEnum_MainMenu::Battle);
  }

  void DoFinished() const {
    if (!MayStartOrFinish() || !adventureQuest_) return;
    if (CanAfford(finishedCost_)) return Protocol_character::AdventureQuestCommit(adventureQuest_->slot, 1);
    UIFeatureCommon::CheckCostMoneyEnough(finishedCost_.id, finishedCost_.num, true);
  }

 private:
  static constexpr MessageId kHunt{10725};
  static constexpr MessageId kFinish{10726};

  Ref<adventure_quest_info> adventureQuest_;
  Ref<adventure_quest_config> cf_;
  Cost finishedCost_;
};

/// A quest whose stage could not be made leaves the game in another mode, and no battle of it is under way.
void ForgetQuestOnOtherMode(const Handle<GameModeBase>& mode) {
  if (mode && mode->ModeType() != GameModeType::AdventurerQuest) TD::val.Remove(kQuestUnderWayKey);
}

}  // namespace

void RegisterCharaAdventureQuest(UIHandler& handlers) {
  using Panel = UIBinderCharaAdventureQuest;
  handlers.Panel<Panel>(UIPanelType::CharaAdventureQuest)
      .OnClose(Panel::CloseCharaAdventureQuest)
      .OnClose(Panel::Close1CharaAdventureQuest)
      .On(Panel::IntroduceCharaAdventureQuest, &Panel::Introduce)
      .On(Panel::RefreshCharaAdventureQuest, &Panel::OnRefresh)
      .On(Panel::OneKeyCharaAdventureQuest, &Panel::OnOneKey)
      .Listen(Events::StorageMyCharacterDailyInfo, &Panel::UpdateLeftTime)
      .Listen(Events::StorageMyAdventureQuestInfoArr, &Panel::AdventureQuestRefreshCallBack);
  using Cell = UIBinderItemCharaAdventureQuest;
  handlers.Panel<Cell>(UIPanelType::ItemCharaAdventureQuest)
      .On(Cell::DoReceive_CharaAdventureQuest, &Cell::DoReceive)
      .On(Cell::DoFinished_CharaAdventureQuest, &Cell::DoFinished);
  handlers.Listen(Events::GameCurrentGameModeChange, ForgetQuestOnOtherMode);
}

}  // namespace tavu
