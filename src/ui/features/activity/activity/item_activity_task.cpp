// ItemActivityTask: one quest of an activity, with its progress, rewards and a claim, an exchange, a purchase or the
// way to its goal.
#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/wire/task_type.h"
#include "engine/core/date_time.h"
#include "engine/core/scope_exit.h"
#include "engine/core/text.h"
#include "game/account/pay_manager.h"
#include "game/player/items/item.h"
#include "game/rules/activity/activity_quests.h"
#include "game/rules/activity/activity_rules.h"
#include "game/rules/common/colors.h"
#include "game/rules/common/lookups.h"
#include "game/rules/maze/plunder_rules.h"
#include "protocol/requests.h"
#include "shell/time_manager.h"
#include "ui/events.h"
#include "ui/features/activity/activity_panels.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

// Draws one quest of an activity in a list cell and turns the player's press into a commit, a
// payment or a jump to another screen. OnStart keeps the quest, and UpdateUI redraws the cell from
// it after a commit or a change of items or progress. UpdateUI reads how often the quest was
// completed, then hands over to the Show method of its type, which writes texts and notes its
// choice of buttons in two shared arrays. Those arrays reach the screen once, as UpdateUI ends.
// The press handlers read the quest again and don't rely on what was drawn.
enum QuestType {
  kDailyPurchase = ENUM_TASK_TYPE_DAILY_PURCHASE,
  kExchange = ENUM_TASK_TYPE_NORMAL_EXCHANGE,
  kTimeLimit = ENUM_TASK_TYPE_TIME_LIMIT_TASK,
  kLucrative = ENUM_TASK_TYPE_LUCRATIVE_TASK,
  kSubCharacter = ENUM_TASK_TYPE_SUB_CHARACTER_TASK
};

bool HasCondition(const std::string& text) { return !text.empty() && text != "0"; }

/// A condition's present value, as the activities compare it.
int CurrentValue(const activity_quest_config& quest, int id) {
  // The stage becomes an index here and in Target alike, so both sides of the comparison stay on
  // one scale; changing one alone would break it.
  if (id == ENUM_CONDITION_ELITE_STAGE_PROGRESS)
    return UIFeatureActivity::GetEliteStageIndex(DataGetHelper::GetConditionValue(id));
  if (id == ENUM_CONDITION_IN_GUILD) return DataGetHelper::GetConditionValue(id) > 0 ? 1 : 0;
  // For this quest type the days come from the activity's own record instead of the general
  // condition value; without a record the count is 0.
  if (id == ENUM_CONDITION_LUCRATIVE_DAYS && quest.quest_type == kLucrative) {
    const Ref<activity_progress_info> record = UIFeatureActivity::GetActivityActivityProgressInfo(quest.activity_id);
    if (!record) return 0;
    // A day turns over at 05:00, so five hours are taken off before the date is cut: 04:00 on the
    // 2nd still belongs to the 1st.
    const auto day = [](DateTime time) { return time.AddHours(-5).Date(); };
    // The first day counts as 1: a last_time at 06:00 on the 1st gives 1 until 04:59 on the 2nd,
    // and 2 from 05:00 on.
    return (day(TimeManager::Now()) - day(DateTime::Parse(record->last_time))).Days() + 1;
  }
  return DataGetHelper::GetConditionValue(id);
}

int Target(const condition& goal) {
  const int target = TruncateToInt(goal.value);
  return goal.id == ENUM_CONDITION_ELITE_STAGE_PROGRESS ? UIFeatureActivity::GetEliteStageIndex(target) : target;
}

void Tip(const std::string& text) { UIHudText_ValsChangeTip::Instance().Show(text); }

class UIBinderItemActivityTask final : public UIBinder {
 public:
  enum Slot {
    Txt_Title = 1,
    Btn_GetAward1 = 2,
    Txt_LeftTime = 3,
    Lst_Award1 = 4,
    Lst_Award2 = 5,
    Txt_TitleAndReachCondition = 6,
    Btn_GetAward2 = 7,
    Img_Received = 8,
    Txt_Received = 9,
    Lst_Award = 10,
    Img_ExchangeMode1 = 11,
    Img_ExchangeMode2 = 12,
    Lst_Award3 = 13,
    Btn_Go = 14,
    Img_CostIcon = 15,
    Txt_CostNum = 16,
    Txt_NotReach = 17,
  };
  enum Event {
    CompleteActivity1_ItemActivityTask = 1,
    CompleteActivity2_ItemActivityTask = 2,
    Go_ItemActivityTask = 3
  };

  void OnStart(const AnyValue& info) override {
    quest_ = info.Object<activity_quest_config>();
    onUpdateTxt(Txt_NotReach, Messages::kNotYet);
    UpdateUI();
  }

  void UpdateUI() {
    if (!quest_) return;
    const activity_quest_config& quest = *quest_;
    const std::string label =
        quest.button_text.empty() ? DataParserHelper::getMessage(Messages::kClaim) : quest.button_text;
    onUpdateName(Btn_GetAward1, label);
    onUpdateName(Btn_GetAward2, label);
    // Both arrays start empty on each run, so a button that no Show method names ends up hidden.
    shown_ = {};
    enabled_ = {};
    // A list reuses its cells: the price that only a time-limited quest shows is cleared before the others are
    // drawn (the exchange's template has no price).
    if (quest.quest_type != kExchange) {
      onUpdateImg(Img_CostIcon, std::string());
      onUpdateTxt(Txt_CostNum, std::string());
    }
    // Must be read before the switch, since the Show methods compare done_ with the quest's limit.
    done_ = UIFeatureActivity::GetActivityQuestCompleteTime(quest);
    // Each button is shown or hidden once, after all is decided: one hidden under a player's press loses the tap, and
    // the cell is drawn again on every reply that changes the bag.
    const ScopeExit apply{[this] {
      for (int at = 0; at < std::ssize(kChosen); ++at) {
        onUpdateState_ShowOrHide(kChosen[at], shown_[at]);
        // A hidden button takes no state, so a disabled one first drawn would read as enabled.
        if (shown_[at] && enabled_[at]) onUpdateEnabled(kChosen[at], *enabled_[at]);
      }
    }};
    switch (quest.quest_type) {
      case kExchange:
        // Returns past the shared award list at the end, because ShowExchange fills its own lists.
        // The buttons are still applied, as the scope guard runs on this way out too.
        return ShowExchange();
      case kTimeLimit:
        ShowTimeLimited();
        break;
      case kLucrative:
        ShowLucrative();
        break;
      case kSubCharacter:
        ShowSubCharacter();
        break;
      case kDailyPurchase:
        ShowDailyPurchase();
        break;
      default:
        ShowGeneral();
        break;
    }
    onUpdateLst(Lst_Award, UIFeaturePlunder::GetItemsByIdAndNumString(quest.award));
  }

  // Makes no check of its own; ShowExchange is where price, limit and condition decide whether
  // Btn_GetAward1 is enabled.
  void CompleteActivity1() const {
    if (quest_) Protocol_activity::ActivityQuestCommit(quest_->id);
  }

  // Splits by quest type: a daily purchase goes to the payment and is not committed here, a
  // time-limited quest must first pass its condition and price, and the others commit at once.
  void CompleteActivity2() const {
    if (!quest_) return;
    if (quest_->quest_type == kDailyPurchase) {
      if (!DataGetHelper::CheckConditionString(quest_->condition)) return Tip(PurchaseConditionText());
      if (PrototypeStorage::Instance().dict_iap_product_config.Get(quest_->iap_product))
        PayManager::Instance().Pay(quest_->iap_product);
      return;
    }
    if (quest_->quest_type == kTimeLimit) {
      if (!DataGetHelper::CheckConditionString(quest_->condition)) return Tip(PurchaseConditionText());
      const auto& costs = DataParserHelper::getIdAndNumsFromString(quest_->cost);
      // Looks at the first cost alone, the one ShowTimeLimited prints as the price. With 80 held
      // and 100 asked, the press ends without a commit; a quest without a cost goes straight to
      // it.
      if (!costs.empty() && DataGetHelper::GetConditionValue(costs.front().id) < costs.front().num) {
        const id_and_num& cost = costs.front();
        if (cost.id == ENUM_CONDITION_GOLD || cost.id == ENUM_CONDITION_DIAMOND) {
          UIFeatureCommon::CheckCostMoneyEnough(cost.id, cost.num, true);
        } else {
          Tip(UIFeatureCommon::GetItemName(cost.id) + DataParserHelper::getMessage(Messages::kNotEnoughOf));
        }
        return;
      }
    }
    Protocol_activity::ActivityQuestCommit(quest_->id);
  }

  // ui_layer_arg counts from 1 while JumpTo is given an index from 0: 3 becomes 2, and both 0 and
  // 1 become 0. With ui_layer below 1 a press does nothing, which fits the in-progress label that
  // ShowGo gives the button.
  void Go() const {
    if (!quest_ || quest_->ui_layer < 1 || quest_->ui_layer_arg < 0) return;
    UIFeatureCommon::JumpTo(static_cast<UIEnum_JumpType>(quest_->ui_layer),
                            quest_->ui_layer_arg == 0 ? 0 : quest_->ui_layer_arg - 1, true);
  }

 private:
  static constexpr MessageId kExchangesLeft{10504};

  // The buttons and the note that only some quest types show.
  static constexpr Slot kChosen[] = {Btn_GetAward1, Btn_GetAward2, Btn_Go, Txt_NotReach};

  // The slot must be listed in kChosen, as its place there is used as an index unchecked:
  // Btn_GetAward1 writes element 0 and Txt_NotReach element 3, while an unlisted slot would write
  // past the end.
  void Show(Slot slot, bool shown = true) const {
    shown_[std::ranges::find(kChosen, slot) - std::begin(kChosen)] = shown;
  }

  void Enable(Slot slot, bool enabled) const {
    enabled_[std::ranges::find(kChosen, slot) - std::begin(kChosen)] = enabled;
  }

  bool HasGo() const { return static_cast<bool>(GetObj(Btn_Go)); }
  bool Holds() const { return DataGetHelper::CheckConditionString(quest_->condition); }
  int Progress() const { return UIFeatureActivity::GetActivityActivityProgress(quest_->activity_id); }

  void ShowGo() const {
    Show(Btn_Go);
    onUpdateName(Btn_Go, quest_->ui_layer < 1 ? Messages::kInProgress : Messages::kGo);
  }

  void ShowClaim(bool enabled) const {
    Show(Btn_GetAward2);
    Enable(Btn_GetAward2, enabled);
  }

  /// The claim while the goal is met, else the way to it, or a claim that is off where the cell has none.
  void ShowClaimOrGo(bool reached) const {
    // Both tests are needed: with activity_progress set, reached says nothing about the condition,
    // and otherwise it covers the first goal alone.
    if (reached && Holds()) return ShowClaim(true);
    if (HasGo()) return ShowGo();
    ShowClaim(false);
  }

  /// Writes the progress text; gives whether the goal is reached.
  bool ShowReach(bool prestigeRank) const {
    int value = 0, target = 0;
    // Activity progress takes precedence, and a condition on the same quest is then left to Holds.
    // With 3 of 5 done the text ends in (3/5) and the result is false.
    if (quest_->activity_progress >= 1) {
      value = Progress();
      target = quest_->activity_progress;
    } else if (HasCondition(quest_->condition)) {
      const std::vector<condition>& goals = DataParserHelper::getConditionsFromString(quest_->condition);
      const condition goal = goals.empty() ? condition() : goals.front();
      value = CurrentValue(*quest_, goal.id);
      target = Target(goal);
      if (prestigeRank && goal.id == ENUM_CONDITION_PRESTIGE_BEST_RANK) {
        // A rank is better the smaller it is, so the plain value >= target test would run the
        // wrong way. It becomes a yes or no: for a target of 100, rank 40 gives (1/1), while 150
        // and 0 give (0/1).
        value = value >= 1 && value <= target ? 1 : 0;
        target = 1;
      }
    } else {
      onUpdateTxt(Txt_TitleAndReachCondition, quest_->description);
      return true;
    }
    const std::string count = fmt::format("({}/{})", value, target);
    onUpdateTxt(Txt_TitleAndReachCondition,
                quest_->description +
                    (value >= target ? UIFeatureColor::EnoughItems(count) : UIFeatureColor::NotEnoughItems(count)));
    return value >= target;
  }

  void ShowExchange() {
    const std::vector<Ref<Item>> paid = UIFeaturePlunder::GetItemsByIdAndNumString(quest_->cost);
    onUpdateLst(Lst_Award1, paid);
    // A single price uses the first layout with Lst_Award2; several prices, or none, use the
    // second with Lst_Award3. Both layout states are written so that a reused cell doesn't keep
    // the other.
    const bool one = paid.size() == 1;
    onUpdateState_ShowOrHide(Img_ExchangeMode1, one);
    onUpdateState_ShowOrHide(Img_ExchangeMode2, !one);
    onUpdateLst(one ? Lst_Award2 : Lst_Award3, UIFeaturePlunder::GetItemsByIdAndNumString(quest_->award));
    onUpdateTxt(Txt_Title, quest_->description);
    bool affordable = true;
    for (const id_and_num& cost : DataParserHelper::getIdAndNumsFromString(quest_->cost)) {
      // Every cost has to be covered here, unlike the timed quest's first cost; one of 0 or less
      // never blocks.
      if (cost.num > 0 && DataGetHelper::GetConditionValue(cost.id) < cost.num) affordable = false;
    }
    // A limit below 1 means unlimited: no count is shown and done_ doesn't block the exchange.
    if (quest_->limit < 1) {
      onUpdateState_ShowOrHide(Txt_LeftTime, false);
    } else {
      // Shows what remains: a limit of 5 with 2 done reads 3/5. From the limit on the text is
      // fixed at 0/5, so a done_ above it can't show a negative number.
      const std::string left = done_ < quest_->limit
                                   ? fmt::format("<color=#055610>{}/{}</color>", quest_->limit - done_, quest_->limit)
                                   : fmt::format("<color=#ca4424>0/{}</color>", quest_->limit);
      if (done_ >= quest_->limit) affordable = false;
      onUpdateTxt(Txt_LeftTime, DataParserHelper::getMessage(kExchangesLeft) + left);
      onUpdateState_ShowOrHide(Txt_LeftTime, true);
    }
    Show(Btn_GetAward1);
    Enable(Btn_GetAward1, affordable && Holds());
  }

  void ShowTimeLimited() const {
    // This type never shows the claimed mark; a reused cell may still hold another quest's.
    onUpdateState_ShowOrHide(Img_Received, false);
    const auto& costs = DataParserHelper::getIdAndNumsFromString(quest_->cost);
    if (!costs.empty()) {
      onUpdateImg(Img_CostIcon, UIFeatureCommon::GetItemIcon(costs.front().id));
      onUpdateTxt(Txt_CostNum, costs.front().num);
    }
    const bool reached = ShowReach(false);
    // ShowReach runs before this exit so that a used-up quest still gets its text; its claim then
    // stays visible but disabled.
    if (done_ >= quest_->limit) return ShowClaim(false);
    ShowClaimOrGo(reached);
  }

  void ShowLucrative() const {
    onUpdateTxt(Txt_Received, Messages::kClaimed);
    onUpdateTxt(Txt_TitleAndReachCondition, quest_->description);
    // This type needs activity progress as well as its conditions, so with activity_progress below
    // 1 no claim is offered here.
    const bool progressReached = quest_->activity_progress >= 1 && Progress() >= quest_->activity_progress;
    bool unmet = false;
    if (HasCondition(quest_->condition)) {
      for (const condition& goal : DataParserHelper::getConditionsFromString(quest_->condition)) {
        if (CurrentValue(*quest_, goal.id) < Target(goal)) {
          unmet = true;
          break;
        }
      }
    }
    onUpdateState_ShowOrHide(Img_Received, done_ >= quest_->limit);
    // Leaving without naming a button hides them all, and the note too, so the claimed mark stands
    // alone.
    if (done_ >= quest_->limit) return;
    if (!unmet && progressReached) return ShowClaim(true);
    if (HasGo()) return ShowGo();
    Show(Txt_NotReach);
  }

  void ShowSubCharacter() const {
    onUpdateTxt(Txt_Received, Messages::kClaimed);
    onUpdateTxt(Txt_TitleAndReachCondition, quest_->description);
    const int altToken = PrototypeStorage::Instance().s_server_setting->alt_token;
    // When the alt_token value reads 0 and nothing is completed yet, the cell offers no button at
    // all. A done_ above 0 keeps the normal display even if the value is 0.
    if (DataGetHelper::GetConditionValue(altToken) == 0 && done_ == 0) {
      onUpdateState_ShowOrHide(Img_Received, false);
      return;
    }
    bool reached = true;
    if (quest_->activity_progress >= 1) {
      reached = Progress() >= quest_->activity_progress;
    } else if (HasCondition(quest_->condition)) {
      const std::vector<condition>& goals = DataParserHelper::getConditionsFromString(quest_->condition);
      const condition goal = goals.empty() ? condition() : goals.front();
      reached = CurrentValue(*quest_, goal.id) >= Target(goal);
    }
    onUpdateState_ShowOrHide(Img_Received, done_ >= quest_->limit);
    if (done_ < quest_->limit) ShowClaimOrGo(reached);
  }

  // Serves both the cell's text and the tip on a refused press, so the two name the same
  // requirement. Only the first goal is described: a VIP goal of 3.0 gives the VIP message
  // followed by 3. A condition without goals gives an empty text.
  std::string PurchaseConditionText() const {
    const std::vector<condition>& goals = DataParserHelper::getConditionsFromString(quest_->condition);
    if (goals.empty()) return {};
    const condition& goal = goals.front();
    if (goal.id == ENUM_CONDITION_IS_VIP)
      return DataParserHelper::getMessage(Messages::kNeedsVip) + ToText(TruncateToInt(goal.value));
    return DataParserHelper::getConditionDescription(goal, DataParserHelper::ConditionText::Base);
  }

  void ShowDailyPurchase() const {
    onUpdateTxt(Txt_Received, Messages::kBuyGoods);
    if (HasCondition(quest_->condition)) {
      const std::string need = "(" + PurchaseConditionText() + ")";
      onUpdateTxt(Txt_TitleAndReachCondition, quest_->description + (Holds() ? UIFeatureColor::EnoughItems(need)
                                                                             : UIFeatureColor::NotEnoughItems(need)));
    } else {
      onUpdateTxt(Txt_TitleAndReachCondition, quest_->description);
    }
    const bool soldOut = quest_->limit >= 1 && done_ >= quest_->limit;
    onUpdateState_ShowOrHide(Img_Received, soldOut);
    Show(Btn_GetAward2, !soldOut);
    // Enabled even with the condition unmet, because CompleteActivity2 needs the press to tell the
    // player what is missing.
    Enable(Btn_GetAward2, true);
  }

  void ShowGeneral() const {
    onUpdateTxt(Txt_Received, Messages::kClaimed);
    const bool reached = ShowReach(true);
    onUpdateState_ShowOrHide(Img_Received, done_ >= quest_->limit);
    if (done_ < quest_->limit) ShowClaimOrGo(reached);
  }

  Ref<activity_quest_config> quest_;
  int done_ = 0;
  // Mutable because the const Show methods record their choices here; the index is the slot's
  // place in kChosen.
  mutable std::array<bool, std::size(kChosen)> shown_{};
  // An empty value means that no Show method set a state, and UpdateUI then leaves the button's as
  // it is.
  mutable std::array<std::optional<bool>, std::size(kChosen)> enabled_{};
};

}  // namespace

void RegisterItemActivityTask(UIHandler& handlers) {
  using Cell = UIBinderItemActivityTask;
  handlers.Panel<Cell>(UIPanelType::ItemActivityTask)
      .On(Cell::CompleteActivity1_ItemActivityTask, &Cell::CompleteActivity1)
      .On(Cell::CompleteActivity2_ItemActivityTask, &Cell::CompleteActivity2)
      .On(Cell::Go_ItemActivityTask, &Cell::Go)
      .OnSuccess(Events::ServerActivityQuestCommit, &Cell::UpdateUI)
      .Listen(Events::StorageMyItemInfoArr, &Cell::UpdateUI)
      .Listen(Events::StorageMyActivityProgressInfoArr, &Cell::UpdateUI);
}

}  // namespace tavu
