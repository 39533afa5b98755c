// MarketMain, ItemMarketGoods, Market_Help and ItemShop: the market's goods, its refreshes and its chest.
#include <fmt/format.h>

#include <algorithm>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/wire/daily_buy.h"
#include "data/wire/guide_step.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/gui/rect_transform.h"
#include "game/actors/audio/audio_manager.h"
#include "game/character/player.h"
#include "game/player/items/cost.h"
#include "game/player/items/inventory.h"
#include "game/player/items/inventory_manager.h"
#include "game/player/items/item.h"
#include "game/player/items/shop.h"
#include "game/player/player_manager.h"
#include "game/player/quests/quest.h"
#include "game/rules/common/costs.h"
#include "game/rules/guide_state.h"
#include "game/rules/science/science_rules.h"
#include "protocol/requests.h"
#include "shell/time_manager.h"
#include "ui/events.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/shop/shop_common.h"
#include "ui/features/shop/shop_panels.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/widgets/lists/list_base.h"

namespace tavu {
namespace {

// Both are guide group ids, asked of GuideState as finished lessons; the first is also compared
// with the group now running.
constexpr int kMarketGuide = 40, kMarketBuyGuide = 41;
constexpr int kRefreshTech = 9;
// After OnUpdate has asked for new goods it waits this long before it may ask again. Without the
// wait an expired countdown would send a request on each frame until the reply came.
constexpr float kRefreshGuardSeconds = 60;
constexpr int kMarket = MarketShop::kMarketType;
constexpr const char* kNewKey = "38";
/// The goods' rows that fill the page on a phone: the rolled six and the kept ones.
constexpr int kRowsOnPage = 3;

// False when there is no guide module, so callers then take their ordinary path.
bool GuideGroupRunning(int group) {
  const Handle<Module_Guide> guide = Module_Guide::Instance();
  return guide && guide->isPlaying() && guide->curGroupId() == group;
}

bool GuideStepRunning(int step) {
  const Handle<Module_Guide> guide = Module_Guide::Instance();
  const Ref<guide_config> running = guide ? guide->RunningStep() : nullptr;
  return running && running->id == step;
}

void AdvanceGuide(std::string_view button) {
  if (const Handle<Module_Guide> guide = Module_Guide::Instance()) guide->GoNext("MarketMain", button);
}

/// Once the refresh lesson is over and the buying one is still to come, the buying one begins.
void StartBuyGuide() {
  // Called when the panel starts and again by the guided refresh's callback, so it tests both
  // lessons itself: it does nothing before the first is finished or after the second is.
  if (!GuideState::HasCompleted(kMarketGuide) || GuideState::HasCompleted(kMarketBuyGuide)) return;
  if (const Handle<Module_Guide> guide = Module_Guide::Instance()) {
    guide->CheckEnterPanel(UIPanelType::MarketMain);
    guide->TriggerEvt("Guide_MarketBuy");
  }
}

// The page holds the MarketShop and draws from it. init redraws everything after a refresh or a
// purchase, GetActivityAward redraws the chest alone, and OnUpdate runs the countdown and asks for
// new goods when it ends. The buttons send requests and change no goods themselves; the replies
// bring the redraw.
class UIBinderMarketMain final : public ClosableBinder {
 public:
  enum Slot {
    Prg_Chest = 1,
    Txt_CountDown = 2,
    Con_ChestReady = 3,
    Lst_Goods = 4,
    Txt_Price = 5,
    Txt_FriendMoney = 6,
    Img_Dot = 9,
    Txt_FriendMoneyLabel = 10,
    Txt_ChestLabel = 11,
    Txt_CountDownLabel = 12,
    Btn_Close = 13,
    Btn_Refresh = 14,
    Txt_RefreshLabel = 15,
    Txt_RefreshLabel2 = 16,
    Txt_Left = 17,
    Txt_ReducedPrice = 18,
    Txt_FullPrice = 19,
    Txt_Title = 20,
    Con_Price = 21,
    Txt_FreeRefresh = 22,
  };
  enum Event {
    GetActivityAward_MarketMain = 1,
    Close_Map_MarketMain = 2,
    Refresh_MarketMain = 3,
    ShowInfo_MarketMain = 4
  };

  void OnStart() override {
    // Must come before init, which draws the chest's bar against it. At its starting 0 a progress
    // of 0 would already count as full and show the chest as ready.
    _maxprogress = PrototypeStorage::Instance().s_market_setting->chest_max;
    onUpdateTxt(Txt_Title, MessageId{13118});
    onUpdateTxt(Txt_FriendMoneyLabel, MessageId{4618});
    onUpdateTxt(Txt_ChestLabel, MessageId{4501});
    onUpdateTxt(Txt_CountDownLabel, MessageId{4619});
    onUpdateName(Btn_Close, Messages::kBack);
    onUpdateName(Btn_Refresh, Messages::kRefresh);
    FitRowsToView();
    // Also fetches the shop that the check below reads.
    init();
    // A jump here doesn't ask for the goods as the town does, and a player who never had any has no countdown to
    // ask for them when it runs out.
    if (!macketshop || macketshop->GoodsOnSell().empty()) Protocol_utility::MarketRefresh(0, kMarket, 0);
    StartBuyGuide();
  }

  /// Three rows of goods fill a phone's page. A taller screen gives their view more height, which the rows share, so
  /// that they still reach down to the chest rather than leave a bare band over it.
  void FitRowsToView() {
    const Handle<ListBase> list = GetComponent<ListBase>(Lst_Goods);
    if (!list || list->itemHeight <= 0) return;
    list->ShareAddedHeight(list->itemHeight, list->RoomBeyondLines(kRowsOnPage, list->itemHeight), kRowsOnPage);
  }

  void ShowHearts() {
    // A missing character record shows as 0 hearts.
    const Ref<character_info>& me = DataStorage::Instance().my_character_info;
    onUpdateTxt(Txt_FriendMoney, UIFeatureCommon::GetAmountStyle(me ? me->friend_money : 0));
  }

  // Runs at the start and again after each successful refresh or purchase, on a page that may
  // still show an earlier state. A branch that hides an element therefore needs another that shows
  // it again.
  void init() {
    macketshop = ShopManager::Instance().GetShop<MarketShop>(ShopType::Market);
    UIFeatureNew::Instance().Add(kNewKey, insID, Img_Dot);
    if (!macketshop) return;
    ShowHearts();
    GetActivityAward();
    onUpdateLst(Lst_Goods, macketshop->GoodsOnSell());

    // A negative count hides the line but leaves the button usable, 0 shows the line and disables
    // the button, and a positive count shows the line and enables it. So -1 gives no line and a
    // live button, while 0 gives "0 left" and a dead one.
    const int left = UIFeatureSysCost::GetLeftCanBuyTime(ENUM_DAILY_BUY_DAILY_BUY_MARKET);
    onUpdateTxt(Txt_RefreshLabel, Messages::kRefresh);
    onUpdateTxt(Txt_RefreshLabel2, Messages::kRefresh);
    onUpdateState_ShowOrHide(Txt_Left, left >= 0);
    if (left >= 0)
      onUpdateTxt(Txt_Left, Replace(DataParserHelper::getMessage(Messages::kLeftToday), "%num%", ToText(left)));
    // Leaves before the price is worked out, so the price elements and refreshcost stay as they
    // were.
    if (left == 0) return onUpdateState(Btn_Refresh, UIStateType::Disable);
    onUpdateState(Btn_Refresh, UIStateType::Enable);
    // During the refresh lesson the word for free takes the price's place. BtnRefresh tests the
    // same group and skips the gold check, so the two conditions must stay alike.
    if (GuideGroupRunning(kMarketGuide)) {
      for (const int slot : {Txt_ReducedPrice, Txt_Price, Con_Price}) onUpdateState(slot, UIStateType::Hide);
      onUpdateState(Txt_FreeRefresh, UIStateType::Show);
      onUpdateTxt(Txt_FreeRefresh, Messages::kFree);
      return;
    }
    // Undoes the lesson's branch above, since the same page is drawn again after the free refresh.
    onUpdateState(Txt_FreeRefresh, UIStateType::Hide);
    onUpdateState(Con_Price, UIStateType::Show);
    const int price = UIFeatureSysCost::GetAllCostBuySeveralTimes(ENUM_DAILY_BUY_DAILY_BUY_MARKET, 1);
    if (price <= 0) return;
    // Holds the full price while the two full-price texts are written and is reduced only
    // afterwards. The order matters: BtnRefresh checks the player's gold against whatever value is
    // left here at the end.
    refreshcost = price;
    onUpdateTxt(Txt_Price, UIFeatureCommon::GetAmountStyle(refreshcost));
    onUpdateTxt(Txt_FullPrice, UIFeatureCommon::GetAmountStyle(refreshcost));
    const Ref<tech_info> tech = UIFeaturePersonalScience::GetTechInfoById(kRefreshTech);
    const Ref<tech_level_config> level =
        tech ? UIFeaturePersonalScience::GetTechLevelConfigById(kRefreshTech, tech->level) : nullptr;
    // With a level of the technology the reduced price replaces the plain one; without it the full
    // price stands and refreshcost is final.
    onUpdateState_ShowOrHide(Txt_ReducedPrice, level != nullptr);
    onUpdateState_ShowOrHide(Txt_Price, level == nullptr);
    if (!level) return;
    // The reduction is cut to a whole number before it is taken off, so a fraction goes against
    // the player: a price of 50 with an effect of 15 gives 7.5, cut to 7, and leaves 43.
    refreshcost -= static_cast<int>(static_cast<float>(refreshcost) * level->delta_effect / 100);
    onUpdateTxt(Txt_ReducedPrice, UIFeatureCommon::GetAmountStyle(refreshcost));
  }

  // Despite its name it claims nothing; BtnGetActivityAward sends the request to open the chest.
  // It redraws the chest alone, so it can run after an opening without putting the goods out anew.
  // No shop or no quest counts as 0.
  void GetActivityAward() {
    _progress = macketshop && macketshop->LuckyQuest ? macketshop->LuckyQuest->Progress() : 0;
    // Purchases past a full chest count towards the next one, which the bar shows once this one is opened.
    onUpdateProgress(Prg_Chest, std::min(_progress, _maxprogress), _maxprogress);
    // Compares the uncapped progress: with a chest of 10 and 13 purchases the bar reads 10 of 10
    // and the chest is ready.
    onUpdateState_ShowOrHide(Con_ChestReady, _progress >= _maxprogress);
  }

  void OnUpdate() override {
    // The first good's refresh time stands for the whole page. With no goods there is no time to
    // count to, and the first request is left to OnStart.
    if (!macketshop || macketshop->GoodsOnSell().empty() || !macketshop->GoodsOnSell().front()) return;
    const double seconds = TimeManager::GetDurationFromNow(macketshop->GoodsOnSell().front()->NextRefreshTime);
    const float frame = Time::Delta();
    // Both conditions are needed: the time has passed and no recent request is still being waited
    // for. If the goods' time stays in the past, the request is repeated once the guard has run
    // out.
    if (seconds < 0 && refresh_count_down <= 0) {
      Protocol_utility::MarketRefresh(0, kMarket, 0);
      // This frame is taken off here because the return skips the subtraction at the end.
      refresh_count_down = kRefreshGuardSeconds - frame;
      return;
    }
    // Held at 0 while the new goods are awaited, so no negative time is shown. Fractions are
    // dropped: 3725.9 seconds read 01:02:05.
    const auto whole = static_cast<long long>(std::max(seconds, 0.0));
    onUpdateTxt(Txt_CountDown, fmt::format("{:02}:{:02}:{:02}", whole / 3600 % 24, whole / 60 % 60, whole % 60));
    if (refresh_count_down > 0) refresh_count_down -= frame;
  }

  void BtnGetActivityAward() {
    // Compares the full progress rather than the bar's capped figure; below the mark the tap does
    // nothing.
    if (_progress >= PrototypeStorage::Instance().s_market_setting->chest_max) Protocol_utility::MarketChestOpen();
  }

  void BtnRefresh() {
    // The group is tested before AdvanceGuide moves the guide on, as the test might fail
    // afterwards. The guided request carries 1 as its last argument and skips the gold check; its
    // callback tries to start the buying lesson.
    if (GuideGroupRunning(kMarketGuide)) {
      AdvanceGuide("Btn_Refresh");
      Protocol_utility::MarketRefresh(1, kMarket, 1);
      ProtocolManager::SetHttpCallback(StartBuyGuide);
    } else if (UIFeatureCommon::CheckCostMoneyEnough(ENUM_CONDITION_GOLD, refreshcost, true)) {
      Protocol_utility::MarketRefresh(1, kMarket, 0);
    }
    // Reached on both paths, and also when the gold was short: a tap is enough to take the dot
    // away.
    UIFeatureNew::Instance().Remove(kNewKey, insID, Img_Dot);
  }

  int _maxprogress = 0;
  // Kept uncapped; the cap is applied just when the bar is drawn.
  int _progress = 0;
  int refreshcost = 0;
  Ref<MarketShop> macketshop;
  // Seconds before another automatic request may go out, not the countdown that the page shows.
  float refresh_count_down = 0;
};

// A cell for one good, of the market or of the maze's shop, told apart by MarketType. Refresh
// stores the good and its first cost, and the taps work from these two.
class UIBinderItemMarketGoods final : public ItemBinder<Ref<Goods>> {
 public:
  enum Slot {
    Img_Quality = 1,
    Img_Icon = 2,
    Txt_Count = 3,
    Img_Discount = 4,
    Txt_Discount = 5,
    Img_PriceIcon = 6,
    Txt_Price = 7,
    Con_SoldOut = 8,
    Txt_Name = 9,
    Txt_SoldOut = 10,
    Txt_Buy = 11,
    Img_IconOverlay = 12,
    Img_CountBg = 13,
    Txt_Held = 14,
  };
  enum Event { ShowDetail_ItemMarketGoods = 1, OnBuyGoods_ItemMarketGoods = 2 };

  void Refresh() override {
    // Stored before the null check, so that a tap on a cell without a good finds null and returns.
    _goods = data;
    onUpdateTxt(Txt_Buy, Messages::kBuyGoods);
    if (!_goods || !_goods->item) return;
    const Item& item = *_goods->item;
    _Quality = item.Quality.QualityType();
    onUpdateImg(Img_Quality, UIFeatureCommon::GetQualityImg(_Quality));
    onUpdateImg(Img_Icon, item.IconName);
    onUpdateState_ShowOrHide(Img_IconOverlay, !item.IconOverlayName.empty());
    if (!item.IconOverlayName.empty()) onUpdateImg(Img_IconOverlay, item.IconOverlayName);
    onUpdateTxt(Txt_Count, item.Stack);
    UIFeatureCommon::ReSizeNumberBg(insID, Img_CountBg, item.Stack);
    // Discount is a fraction of the full price: 0.8 is handed to the tag as 8. It governs the tag
    // alone; the price below is the cost's own value, with no reduction applied here.
    const bool discounted = _goods->Discount < 1;
    onUpdateState_ShowOrHide(Img_Discount, discounted);
    onUpdateState_ShowOrHide(Txt_Discount, discounted);
    if (discounted) onUpdateTxt(Txt_Discount, UIFeatureCommon::GetDiscountStr(_goods->Discount * 10));
    onUpdateTxt(Txt_Held,
                DataParserHelper::getMessage(Messages::kHeld) + ToText(DataGetHelper::GetConditionValue(item.Id)));
    // The first cost is the one shown and the one that onBuyItem checks. Without it the cell keeps
    // its price as it was and can't buy.
    commoncost = _goods->Cost.GetCost(0);
    if (commoncost) {
      if (commoncost->CostId == ENUM_CONDITION_GOLD) onUpdateImg(Img_PriceIcon, "Icon_Curreny_Coin01");
      if (commoncost->CostId == ENUM_CONDITION_DIAMOND) onUpdateImg(Img_PriceIcon, "Icon_Curreny_Diam02");
      if (commoncost->CostId == ENUM_CONDITION_FRIEND_MONEY) onUpdateImg(Img_PriceIcon, "Icon_Friendship_Coin01");
      onUpdateTxt(Txt_Price, UIFeatureCommon::GetAmountStyle(commoncost->Value));
    }
    onUpdateTxt(Txt_Name, item.Name);
    if (_goods->CountOnSell == 0) return MarkSoldOut();
    // The cell may have been marked sold out earlier, so a good still on sale clears both the flag
    // and the marks.
    isbuy = false;
    for (const int slot : {Con_SoldOut, Txt_SoldOut}) onUpdateState(slot, UIStateType::Hide);
  }

  void ShowDetail() {
    if (isbuy || !_goods || !_goods->item) return;
    // The detail panel gets the good through this shared key, so it is set before the panel is
    // loaded.
    TD::obj.Set(kMarketGoodsDetailKey, _goods);
    UIHub::LoadUI(_goods->item->Type == ItemType::Equipment ? UIPanelType::ShopGoodsDetail
                                                            : UIPanelType::ShopGoodsDetail_1);
  }

  void onBuyItem() {
    AudioManager& audio = AudioManager::Instance();
    if (!_goods || !_goods->item || !commoncost) return;
    // Space is checked for equipment alone, and before the guide and the balance, so a full bag
    // stops a guided purchase too.
    if (_goods->item->Type == ItemType::Equipment && EquipmentBagFull()) {
      ShowTip(Messages::kBagFull);
      audio.PlayUISESkipDef(UISound::kRefuse);
      return;
    }
    const int id = commoncost->CostId, price = commoncost->Value;
    if (id != ENUM_CONDITION_GOLD && id != ENUM_CONDITION_DIAMOND && id != ENUM_CONDITION_FRIEND_MONEY) {
      audio.PlayUISESkipDef(UISound::kBuy);
      return;
    }
    // Placed ahead of the balance checks, so the lesson's purchase is sent whatever the player
    // holds. The last argument, 1, marks it as guided.
    if (GuideStepRunning(kGuidedBuyStep) && _goods->MarketType == kMarket) {
      Protocol_utility::MarketBuy(_goods->Id, _goods->MarketType, 1);
      AdvanceGuide("Btn_Guide");
      audio.PlayUISESkipDef(UISound::kBuy);
      return;
    }
    // Hearts are compared here with the player's record and have their own tip; gold and diamonds
    // go through the shared check.
    if (id == ENUM_CONDITION_FRIEND_MONEY) {
      const Ref<character_info>& me = DataStorage::Instance().my_character_info;
      if ((me ? me->friend_money : 0) < price) {
        ShowTip(Messages::kNotEnoughHearts);
        audio.PlayUISESkipDef(UISound::kRefuse);
        return;
      }
    } else if (!UIFeatureCommon::CheckCostMoneyEnough(id, price, true)) {
      audio.PlayUISESkipDef(UISound::kRefuse);
      return;
    }
    Protocol_utility::MarketBuy(_goods->Id, _goods->MarketType, 0);
    // The market's goods are put out anew by the panel's init when the purchase succeeds. A maze
    // good has its cell marked by this callback instead.
    if (_goods->MarketType == MazeShop::kMarketType) {
      ProtocolManager::SetHttpCallback(this, &UIBinderItemMarketGoods::MarkSoldOut);
    }
    audio.PlayUISESkipDef(UISound::kBuy);
  }

  // Serves both a good that arrives with none left and one just bought. The flag keeps ShowDetail
  // from opening.
  void MarkSoldOut() {
    isbuy = true;
    for (const int slot : {Con_SoldOut, Txt_SoldOut}) onUpdateState(slot, UIStateType::Show);
    for (const int slot : {Img_Discount, Txt_Discount}) onUpdateState(slot, UIStateType::Hide);
  }

  Ref<Goods> _goods;
  Ref<CommonCost> commoncost;
  bool isbuy = false;
  ItemQualityType _Quality{};

 private:
  static bool EquipmentBagFull() {
    const Ref<Player> player = PlayerManager::LocalPlayer();
    const Ref<Inventory> bag = player ? player->InventoryMgr().GetInventoryBag(InventoryType::EquipmentBag) : nullptr;
    // A missing player, a missing bag or a capacity of 0 counts as not full and so doesn't block
    // the purchase. With a capacity of 50, the 50th item makes it full.
    return bag && bag->ItemMax() > 0 && bag->ItemCount() >= bag->ItemMax();
  }
};

class UIBinderMarket_Help final : public ClosableBinder {
 public:
  enum Event { Close_Market_Help = 1 };

  void OnStart() override {
    onUpdateTxt(4, MessageId{13117});
    onUpdateTxt(1, MessageId{8013});
    onUpdateTxt(2, MessageId{8014});
    onUpdateTxt(3, MessageId{8015});
  }
};

/// A jewel on show, which does nothing when tapped.
class UIBinderItemShop final : public ItemBinder<Ref<Item>> {
 public:
  void Refresh() override {
    if (!data) return;
    onUpdateImg(1, data->IconName);
    onUpdateColor(2, Color::FromBytes(128, 0, 0));
    onUpdateTxt(3, data->Name);
    onUpdateTxt(4, data->ItemValue);
  }
};

// A purchase changes the goods and the chest, and a refresh changes the goods and the price, so
// both redraw the whole page.
void CompleteRefresh_MarketMain(UIBinderMarketMain& market) { market.init(); }
void CompleteGet_MarketMain(UIBinderMarketMain& market) { market.GetActivityAward(); }
void Complete_ItemMarketGoods() { ShowTip(Messages::kBought); }

}  // namespace

void RegisterMarket(UIHandler& handlers) {
  using Market = UIBinderMarketMain;
  handlers.Panel<Market>(UIPanelType::MarketMain)
      .On(Market::GetActivityAward_MarketMain, &Market::BtnGetActivityAward)
      .OnClose(Market::Close_Map_MarketMain)
      .On(Market::Refresh_MarketMain, &Market::BtnRefresh)
      .On(Market::ShowInfo_MarketMain, [] { UIHub::LoadUI(UIPanelType::Market_Help); })
      .OnSuccess(Events::ServerMarketRefresh, CompleteRefresh_MarketMain)
      .OnSuccess(Events::ServerMarketBuy, CompleteRefresh_MarketMain)
      .OnSuccess(Events::ServerMarketChestOpen, CompleteGet_MarketMain)
      // Hearts are a field of the player's record without a notice of their own.
      .Listen(Events::StorageMyCharacterInfoOther, &Market::ShowHearts);
  using Cell = UIBinderItemMarketGoods;
  handlers.Panel<Cell>(UIPanelType::ItemMarketGoods)
      .On(Cell::ShowDetail_ItemMarketGoods, &Cell::ShowDetail)
      .On(Cell::OnBuyGoods_ItemMarketGoods, &Cell::onBuyItem);
  // Registered once for the whole UI rather than on the cell, or each cell on the page would show
  // its own tip. Unlike OnSuccess, Listen also hands over failures, hence the test.
  handlers.Listen(Events::ServerMarketBuy, [](int error) {
    if (error == 0) Complete_ItemMarketGoods();
  });
  handlers.Panel<UIBinderMarket_Help>(UIPanelType::Market_Help).OnClose(UIBinderMarket_Help::Close_Market_Help);
  handlers.Panel<UIBinderItemShop>(UIPanelType::ItemShop);
}

}  // namespace tavu
