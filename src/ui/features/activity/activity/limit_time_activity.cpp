// LimitTimeActivity: the flash sale's goods, the bar that their sell-outs fill, and its reward until the next refill.
#include <optional>
#include <string>
#include <vector>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/wire/market_type.h"
#include "engine/core/date_time.h"
#include "engine/core/text.h"
#include "game/player/items/item_manager.h"
#include "game/player/items/shop.h"
#include "game/rules/activity/activity_quests.h"
#include "game/rules/activity/activity_rules.h"
#include "game/rules/common/time_text.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "shell/time_manager.h"
#include "ui/events.h"
#include "ui/features/activity/activity/page_room_note.h"
#include "ui/features/activity/activity_panels.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

// Runs the flash sale page: its goods, a bar filled by sell-outs, a reward, and a countdown that
// fetches the next goods. Opening it during a sale requests the market, and the callback redraws
// the page from DataStorage. A full bar switches the page to its reward side and starts the
// countdown, whose end sends another request that leads back to the same redraw. The end time and
// the last end time already asked for tie these steps together and keep the page from asking in a
// loop.
enum Slot {
  Txt_Title = 1,
  Proc_Complete = 2,
  Txt_Des = 3,
  List_Goods = 4,
  Con_NotReach = 5,
  Txt_NotReach = 6,
  ConReach = 7,
  Txt_Reach = 8,
  Txt_LeftTime = 9,
  Btn_Go = 10,
  Btn_Receive = 11,
  Txt_ProTitle = 12,
  Txt_Pro = 13,
  Obj_NoteRoom = 16,
  Con_Note = 17,
  Txt_Note = 18,
};
enum Event { Close_LimitTimeActivity = 1, Go_LimitTimeActivity = 2, Receive_LimitTimeActivity = 3 };

constexpr MessageId kProgressTitle{10799};
constexpr MessageId kNotReached{10800};
constexpr MessageId kRefillIn{10810};
constexpr MessageId kShelfNote{215301};

class UIBinderLimitTimeActivity final : public ClosableBinder {
 public:
  void OnStart() override {
    const Ref<activity_config> sale = UIFeatureActivity::GetLimitTimeDisCountActivity();
    // Without a sale nothing is written or requested, and onSale_ stays false for the note that
    // OnUpdate draws.
    if (!sale) return;
    onSale_ = true;
    onUpdateTxt(Txt_Title, sale->name);
    onUpdateTxt(Txt_Des, sale->description);
    onUpdateTxt(Txt_ProTitle, kProgressTitle);
    onUpdateTxt(Txt_NotReach, kNotReached);
    onUpdateName(Btn_Go, Messages::kGetDiamonds);
    onUpdateName(Btn_Receive, Messages::kClaim);
    onUpdateTxt(Txt_Note, kShelfNote);
    Refresh();
  }

  void OnUpdate() override {
    // The page's frame ends under the sale's bar, so a taller screen leaves a room down to the foot.
    note_.Show(*this, onSale_);
    UpdateCoolDownTime();
  }

  void UpdateUI() {
    good_.clear();
    int soldOut = 0;
    for (const Ref<market_info>& offer : DataStorage::Instance().my_market_info_arr) {
      if (offer->market_type != ENUM_MARKET_TYPE_MARKET_FLASH_SALE || offer->slot < 1) continue;
      // The page has one countdown for its offers: the last matching one sets it, and an
      // unreadable time falls back to a default DateTime.
      end_ = DateTime::TryParse(offer->auto_refresh_time).value_or(DateTime());
      if (const Ref<Item> item = ItemManager::CreateItem(offer->item_id, offer->item_num)) {
        const auto goods = MakeRef<Goods>();
        goods->Id = offer->slot;
        goods->item = item;
        goods->Discount = offer->discount;
        // An offer holds a single piece: sold 0 leaves 1 on sale, sold 1 leaves 0.
        goods->CountOnSell = 1 - offer->sold;
        goods->RefreshTime = offer->refresh_time;
        goods->NextRefreshTime = offer->auto_refresh_time;
        goods->MarketType = offer->market_type;
        goods->Cost.AddCost(ItemManager::CreateCost(offer->price_type, offer->price));
        good_.push_back(goods);
      }
      // Counted outside the item test, so a sold offer still fills the bar when no item could be
      // made for it.
      if (offer->sold > 0) ++soldOut;
    }
    onUpdateLst(List_Goods, good_);
    const int total = PrototypeStorage::Instance().s_shop_setting->flash_sale_total_progress;
    // The bar moves by a fixed step for each sold-out offer: with a step of 20 and a total of 100,
    // three give 60/100 and five fill it.
    const int progress = soldOut * PrototypeStorage::Instance().s_shop_setting->flash_sale_single_progress;
    onUpdateProgress(Proc_Complete, progress, total);
    onUpdateTxt(Txt_Pro, ToText(progress) + "/" + ToText(total));
    if (progress < total) {
      // Below the total there is no countdown, so neither the timer text nor the automatic refill
      // runs.
      canCoolDown_ = false;
      onUpdateState_ShowOrHide(Con_NotReach, true);
      onUpdateState_ShowOrHide(ConReach, false);
      return;
    }
    onUpdateState_ShowOrHide(Con_NotReach, false);
    onUpdateState_ShowOrHide(ConReach, true);
    if (const Ref<activity_quest_config> quest = RewardQuest()) {
      // A full bar alone isn't enough to claim: this condition value decides between Btn_Go and
      // Btn_Receive.
      const bool reached = DataGetHelper::GetConditionValue(ENUM_CONDITION_FLASH_SALE_PROGRESS) >= 1;
      onUpdateState_ShowOrHide(Btn_Go, !reached);
      onUpdateState_ShowOrHide(Btn_Receive, reached);
      if (reached) {
        const int done = UIFeatureActivity::GetActivityQuestCompleteTime(*quest);
        onUpdateName(Btn_Receive, done < 1 ? Messages::kClaim : Messages::kClaimed);
        onUpdateEnabled(Btn_Receive, done <= 0);
      }
      onUpdateTxt(Txt_Reach, quest->description);
    } else {
      // Without a reward quest both buttons go, yet the countdown still starts below.
      onUpdateTxt(Txt_Reach, "");
      onUpdateState_ShowOrHide(Btn_Go, false);
      onUpdateState_ShowOrHide(Btn_Receive, false);
    }
    canCoolDown_ = true;
  }

  void DoGo() const {
    const Ref<activity_quest_config> quest = RewardQuest();
    if (!quest || quest->ui_layer < 1) return;
    // The argument counts from 1, so 3 opens index 2, and 0 and 1 both open index 0; a negative
    // one opens nothing.
    if (quest->ui_layer_arg == 0) UIFeatureCommon::JumpTo(quest->ui_layer, 0, true);
    if (quest->ui_layer_arg >= 1) UIFeatureCommon::JumpTo(quest->ui_layer, quest->ui_layer_arg - 1, true);
  }

  void DoReceive() {
    Protocol_activity::ActivityQuestCommit(
        DataStorage::Instance().my_character_daily_info->flash_sale_activity_quest_id);
    ProtocolManager::SetHttpCallback(this, &UIBinderLimitTimeActivity::UpdateUI);
  }

 private:
  static Ref<activity_quest_config> RewardQuest() {
    return UIFeatureActivity::GetActivityQuestConfigByQuestId(
        DataStorage::Instance().my_character_daily_info->flash_sale_activity_quest_id);
  }

  void Refresh() {
    Protocol_utility::MarketRefresh(0, ENUM_MARKET_TYPE_MARKET_FLASH_SALE, 0);
    ProtocolManager::SetHttpCallback(this, &UIBinderLimitTimeActivity::UpdateUI);
  }

  void UpdateCoolDownTime() {
    if (!canCoolDown_) return;
    const double left = (end_ - TimeManager::Now()).TotalSeconds();
    if (left > 0) {
      onUpdateTxt(Txt_LeftTime, Replace(DataParserHelper::getMessage(kRefillIn), "%num%",
                                        UIFeatureCommon::GetTimeString(static_cast<int>(left))));
      return;
    }
    // Stops the timer before asking; UpdateUI turns it on again if the bar is still full at the
    // next redraw.
    canCoolDown_ = false;
    onUpdateTxt(Txt_LeftTime, Replace(DataParserHelper::getMessage(kRefillIn), "%num%", "00:00:00"));
    // One request for each refill time: a reply that brings none later rests at zero rather than asking again.
    if (askedFor_ && *askedFor_ == end_) return;
    // With an end of 12:00, the first arrival here notes 12:00 and asks. If the reply still says
    // 12:00, the timer ends at the test above without a request; if it says 18:00, the timer
    // counts down again and may ask once more.
    askedFor_ = end_;
    Refresh();
  }

  std::vector<Ref<Goods>> good_;
  PageRoomNote note_{Obj_NoteRoom, Con_Note};
  DateTime end_;
  std::optional<DateTime> askedFor_;
  // Set by UpdateUI when the bar is full and cleared when the time runs out.
  bool canCoolDown_ = false;
  bool onSale_ = false;
};

}  // namespace

void RegisterLimitTimeActivity(UIHandler& handlers) {
  using Panel = UIBinderLimitTimeActivity;
  // A purchase redraws without a new market request, as UpdateUI reads the stored offers.
  handlers.Panel<Panel>(UIPanelType::LimitTimeActivity)
      .OnClose(Close_LimitTimeActivity)
      .On(Go_LimitTimeActivity, &Panel::DoGo)
      .On(Receive_LimitTimeActivity, &Panel::DoReceive)
      .OnSuccess(Events::ServerMarketBuy, &Panel::UpdateUI);
}

}  // namespace tavu
