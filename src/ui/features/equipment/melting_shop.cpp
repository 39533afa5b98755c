// MeltingShop, EquipSelect_Melt and ItemMeltingExchangeEquip: melting unworn pieces into melting value, and buying
// the shop's offers with it; and the offers to wear a better piece first.
#include <algorithm>
#include <deque>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/wire/daily_buy.h"
#include "data/wire/income_source.h"
#include "data/wire/system_unlock.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "game/actors/audio/audio_manager.h"
#include "game/actors/effects/effect_spawner.h"
#include "game/events.h"
#include "game/player/items/inventory.h"
#include "game/player/items/inventory_manager.h"
#include "game/player/items/item.h"
#include "game/player/items/shop.h"
#include "game/rules/bag/melting.h"
#include "game/rules/common/costs.h"
#include "game/rules/equipment/slots.h"
#include "game/rules/equipment/suits.h"
#include "protocol/requests.h"
#include "shell/time_watcher.h"
#include "ui/events.h"
#include "ui/features/common/cells/item_common_item.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/equipment/equipment_common.h"
#include "ui/features/equipment/equipment_panels.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

using namespace EquipmentScreens;
using Candidate = std::pair<bool, Ref<Equipment>>;

// Both constants are ids under which UIFeatureSysCost keeps its counters, not numbers of
// refreshes: the first is looked up for free uses left, the second for paid uses left, their price
// and their currency.
constexpr int kFreeRefreshes = ENUM_CONDITION_DAILY_MELTINGSHOP;
constexpr int kPaidRefreshes = ENUM_DAILY_BUY_DAILY_BUY_MELTINGSHOP;
constexpr std::string_view kMeltingSound = "event:/ui/melting";
constexpr MessageId kBetterPieceTitle{4775};
constexpr MessageId kNothingPicked{4375};
constexpr MessageId kFreeRefresh{4405}, kFreeLeft{10058};
constexpr MessageId kTapToPick{206007}, kTapToChange{206008}, kMeltingAbout{206009}, kNothingOffered{206010};
constexpr MessageId kPickHint{206011};

// The better-equipment offers: pieces picked for melting that beat what is worn, best first.
std::deque<Ref<Equipment>> curHighEquips;
// The piece in the offer now on screen. The dialog's wear callback reads it when pressed, not when
// the dialog is built, and UpdateMeltingEquipListByWareEquip takes a non-null value as the sign
// that a wear answers an offer.
Ref<Equipment> curHighEquip;

// Keeps the order of equipMeltList and skips entries that are unticked or null: {on, A}, {off, B},
// {on, C} gives A, C. The list is read afresh on each call, so a change to the ticks shows at the
// next call.
std::vector<Ref<Equipment>> PickedPieces() {
  std::vector<Ref<Equipment>> picked;
  for (const auto& [on, piece] : UIFeatureBag::equipMeltList) {
    if (on && piece) picked.push_back(piece);
  }
  return picked;
}

class UIBinderMeltingShop;
// Declared ahead because the offer's callback below needs it, while its body needs the complete
// panel class.
void StartMeltingEverywhere();

}  // namespace

namespace UIFeatureChara_Equip {

// Rebuilds the queue from the present picks, dropping whatever an earlier round left in it. Call
// it right before EquipHighScoreItemOrNot_New, which takes from the queue but never fills it.
bool HasHigherEquips() {
  curHighEquips.clear();
  std::vector<Ref<Equipment>> better = GetCurHigherEquips(PickedPieces());
  // std::greater over the score puts the highest first, and the stable sort keeps equal scores in
  // the order they came: 120, 300, 120 becomes 300, then the first 120, then the second.
  std::ranges::stable_sort(better, std::greater{}, [](const Ref<Equipment>& piece) { return piece->Score(); });
  curHighEquips.assign(better.begin(), better.end());
  return !curHighEquips.empty();
}

// Shows one offer at a time. With A and B queued, turning down A shows B and turning down B starts
// the melting. Wearing A instead leaves the next step to the server's reply, in
// UpdateMeltingEquipListByWareEquip.
void EquipHighScoreItemOrNot_New() {
  if (curHighEquips.empty()) return;
  curHighEquip = curHighEquips.front();
  curHighEquips.pop_front();
  UIHub::LoadCheckDialogUI_OneBtn(
      DataParserHelper::getMessage(kBetterPieceTitle), AnyValue(Ref<Item>(curHighEquip)),
      [] { EquipSlotWear(curHighEquip); },
      [] {
        // The piece on screen has already left the queue, so an empty queue here means that it was
        // the last offer.
        if (!curHighEquips.empty()) return EquipHighScoreItemOrNot_New();
        StartMeltingEverywhere();
      },
      DataParserHelper::getMessage(Messages::kWear));
}

// A single offer outside the melting round. The piece travels in the callback and curHighEquip is
// left alone, so this dialog does not mark its wear as an answer to a melting offer; turning it
// down does nothing.
void EquipHighScoreItemForMeltShopExchange(const Ref<Equipment>& item) {
  UIHub::LoadCheckDialogUI_OneBtn(
      DataParserHelper::getMessage(kBetterPieceTitle), AnyValue(Ref<Item>(item)), [item] { EquipSlotWear(item); }, {},
      DataParserHelper::getMessage(Messages::kWear));
}

// Offers the piece if it has an equipment type, 0 meaning none, and if GetCurHigherEquips keeps it
// when asked about this piece alone. Otherwise nothing is shown.
void EquipHighScoreItem(const Ref<Equipment>& equip) {
  const int type = GetEquipEnumType(equip);
  if (type == 0) return;
  if (GetCurHigherEquips({equip}).empty()) return;
  EquipHighScoreItemForMeltShopExchange(equip);
}

}  // namespace UIFeatureChara_Equip

namespace {

// Tab 0 melts: the picks live in UIFeatureBag::equipMeltList, SetMeltEquipList takes a snapshot of
// them, the button first offers better pieces, and StartMelting plays the animation and sends the
// snapshot. Tab 1 trades: opening it asks the server for the offers, and the reply draws them and
// stores the refresh state that the refresh button later acts on. Tabs 2 and 3 show son panels.
// The picks and the offer queue lie outside the panel, so OnStart and OnEnd both reset them.
class UIBinderMeltingShop final : public ClosableBinder {
 public:
  enum Slot {
    Txt_CurrentMeltingValue = 1,
    Lst_MeltingEquipment = 2,
    Lst_ProduceEquipment = 3,
    Group_Tabs = 8,
    Con_Equips = 9,
    Con_ExchangeEquip = 10,
    SonGeneral_Suilt = 11,
    Con_CurMeltingVal = 12,
    Img_ExchangeEquipCostType = 13,
    Txt_ExchangeEquipCostNum = 14,
    Txt_ExchangeEquipCostTitle = 15,
    Unlock_MeltMake_Con = 16,
    Unlock_MeltMake_Desc = 17,
    Unlock_MeltSuit_Con = 18,
    Unlock_MeltSuit_Desc = 19,
    Txt_Name_w = 20,
    Txt_Name_e = 21,
    Txt_Name_s = 22,
    Btn_Back = 23,
    Txt_meltValueOwned_Title = 24,
    Btn_Melting = 25,
    Img_MakeEquipNew = 26,
    Img_MakeSuitNew = 27,
    Txt_Left = 28,
    Btn_refresh = 29,
    Txt_ExchangeEquipCostTitleDisable = 30,
    SonGeneral_SuitLevelUp = 31,
    Txt_name_sl = 32,
    Unlock_MeltSuitLevelUp_Con = 33,
    Unlock_MeltSuitLevelUp_Desc = 34,
    Img_SuitLevelUpNew = 35,
    Txt_Title = 36,
    // The exchange list's word while it offers nothing.
    Txt_NoOffers = 37,
    // A locked tab's name over its lock's plate, in place of the tab's own: the suit level's, the smelter's, the
    // suits'.
    Txt_SuitLevelUpLockName = 38,
    // The melting tab's words: the empty box's, and, under the box, that it changes the picks or what melting is.
    Txt_PickInBox = 39,
    Con_MeltPicked = 40,
    Txt_TapToChange = 41,
    Txt_MeltAbout = 42,
    Txt_MeltMakeLockName = 43,
    Txt_MeltSuitLockName = 44,
  };
  // Events are numbered apart from the slots: 8 is Group_MeltingSlot here and Group_Tabs in Slot,
  // so a value of one enum must not be passed where the other is meant.
  enum Event {
    Btn_Close = 1,
    Btn_MeltingEvt = 4,
    Btn_RefreshEvt = 5,
    Group_TabsEvt = 7,
    Group_MeltingSlot = 8,
    Btn_MeltingRule = 9
  };

  void OnStart() override {
    UIFeatureUnlock::AddBesideName(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_MELTING_SHOP, insID, Unlock_MeltMake_Con,
                                   Unlock_MeltMake_Desc);
    UIFeatureUnlock::AddBesideName(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_SUIT, insID, Unlock_MeltSuit_Con,
                                   Unlock_MeltSuit_Desc);
    // The suit level tab hangs on the same unlock as the suit tab, so the two open together.
    UIFeatureUnlock::AddBesideName(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_SUIT, insID, Unlock_MeltSuitLevelUp_Con,
                                   Unlock_MeltSuitLevelUp_Desc);
    UIFeatureNew::Instance().Add(_MakeEquipkey, insID, Img_MakeEquipNew);
    UIFeatureNew::Instance().Add(_MakeSuitKey, insID, Img_MakeSuitNew);
    // The level is part of the key, so each suit level has a marker of its own: level 3 gives
    // "100_3". The key is kept in a field because the marker has to be removed under the same key
    // it was added with.
    _SuitLevelUpKey = "100_" + ToText(UIFeatureSuit::GetSuitLevel());
    UIFeatureNew::Instance().Add(_SuitLevelUpKey, insID, Img_SuitLevelUpNew);
    onUpdateName(Btn_Back, Messages::kBack);
    onUpdateName(Btn_Melting, Messages::kMelt);
    onUpdateTxt(Txt_meltValueOwned_Title, MessageId{4559});
    std::vector<std::string> tabs;
    for (const int id : kTabNames) tabs.push_back(DataParserHelper::getMessage(MessageId{id}));
    onUpdateGroupNames(Group_Tabs, tabs);
    onUpdateTxt(Txt_Name_w, MessageId{kTabNames[0]});
    onUpdateTxt(Txt_Name_e, MessageId{kTabNames[1]});
    onUpdateTxt(Txt_Name_s, MessageId{kTabNames[2]});
    onUpdateTxt(Txt_name_sl, MessageId{kTabNames[3]});
    onUpdateTxt(Txt_MeltMakeLockName, MessageId{kTabNames[1]});
    onUpdateTxt(Txt_MeltSuitLockName, MessageId{kTabNames[2]});
    onUpdateTxt(Txt_SuitLevelUpLockName, MessageId{kTabNames[3]});
    onUpdateTxt(Txt_Title, MessageId{13012});
    onUpdateTxt(Txt_PickInBox, kTapToPick);
    onUpdateTxt(Txt_TapToChange, kTapToChange);
    onUpdateTxt(Txt_MeltAbout, kMeltingAbout);
    onUpdateTxt(Txt_NoOffers, kNothingOffered);
    Update4ResultMelting();
    // With no value stored under this key the panel opens on tab 0, the melting tab.
    const int tab = TD::val.Take("Jump_MeltingShopID", 0);
    onUpdateSonItem(SonGeneral_Suilt, 1);
    onUpdateSonItem(SonGeneral_SuitLevelUp, 1);
    onUpdateGroupIdx(Group_Tabs, tab);
    SelectTab(tab);
  }

  // The watcher goes first, then the level marker is read if its tab was open, while its key is
  // still registered. The picks and the offer queue would outlive the panel, so they are emptied
  // here and the next opening does not start with old ones.
  void OnEnd() override {
    TimeWatcher::Instance().RemoveWatcher(kGuideDelayTimer);
    ReadSuitLevelUpKey();
    UIFeatureNew::Instance().Remove(_MakeEquipkey, insID, Img_MakeEquipNew);
    UIFeatureNew::Instance().Remove(_MakeSuitKey, insID, Img_MakeSuitNew);
    UIFeatureNew::Instance().Remove(_SuitLevelUpKey, insID, Img_SuitLevelUpNew);
    curHighEquips.clear();
    curHighEquip = nullptr;
    UIFeatureBag::equipMeltList.clear();
    UIFeatureBag::pendingEquipMeltList.clear();
  }

  void SelectTab(int idx) {
    // _idx still names the tab being left, so leaving tab 3 marks its news as read. After the
    // assignment below, the old tab would be forgotten.
    ReadSuitLevelUpKey();
    // Everything is hidden first and each branch shows its own part. The melting value belongs to
    // tabs 0 and 1, so it is hidden here and shown again by both.
    for (const int slot :
         {Con_Equips, Con_ExchangeEquip, SonGeneral_Suilt, SonGeneral_SuitLevelUp, Con_CurMeltingVal}) {
      onUpdateState_ShowOrHide(slot, false);
    }
    _idx = idx;
    const Handle<Module_Guide> guide = Module_Guide::Instance();
    if (idx == 0) {
      onUpdateState_ShowOrHide(Con_Equips, true);
      onUpdateState_ShowOrHide(Con_CurMeltingVal, true);
      if (guide && !guide->CheckHasComplete(kMeltGuideGroup)) {
        guide->CheckEnterPanel(UIPanelType::MeltingShop);
        guide->TriggerEvt("Guide_MelthEquip");
      }
    } else if (idx == 1) {
      // 62 is the number behind _MakeEquipkey; the two must change together, or the marker read
      // here would not be the one on display.
      if (UIFeatureTips::getTipsValue(_MakeEquipkey) > 0) Protocol_character::TipsRead(62, "");
      if (guide && guide->isPlaying()) guide->GoNext("MeltingShop", "Toggle_exchangeEquip");
      onUpdateState_ShowOrHide(Con_ExchangeEquip, true);
      onUpdateState_ShowOrHide(Con_CurMeltingVal, true);
      // The argument tells the kinds of request apart: 1 on opening the tab, 0 for a free refresh
      // and 2 for a paid one. The offers are drawn when the reply reaches
      // Resp_RefreshExchangeEquip.
      Protocol_character::RefreshMeltingShop(1);
    } else if (idx == 2) {
      if (guide && guide->isPlaying()) guide->GoNext("MeltingShop", "Toggle_suit");
      onUpdateState_ShowOrHide(SonGeneral_Suilt, true);
    } else if (idx == 3) {
      // The call at the top ran while _idx held the former tab; with _idx now 3, this one marks
      // the news as read on arrival.
      ReadSuitLevelUpKey();
      onUpdateState_ShowOrHide(SonGeneral_SuitLevelUp, true);
      // The page's own guide target exists only once the page has laid itself out.
      if (guide && guide->isPlaying()) {
        TimeWatcher::Instance().AddWatcher(std::string(kGuideDelayTimer), kGuideDelayMs, false, WhileAlive(this, [] {
                                             // The guide is fetched again because it may have gone
                                             // during the 100 ms wait.
                                             const Handle<Module_Guide> later = Module_Guide::Instance();
                                             if (later) later->GoNext("MeltingShop", "Toggle_suitLevelUp");
                                           }));
      }
    }
  }

  // The slot pressed makes no difference: every one opens the same picker over the whole list.
  void SelectMeltSlot(int /*idx*/) { UIHub::LoadUI(UIPanelType::EquipSelect_Melt); }

  void ShowRule() { UIFeatureCommon::OpenRule("MelthRule_MelthingShop"); }

  // Refuses when nothing is picked, ends a running animation, offers better pieces, and melts at
  // once only if there are none to offer.
  void onMeltingValueButton() {
    const Handle<Module_Guide> guide = Module_Guide::Instance();
    if (guide && guide->isPlaying()) guide->GoNext("MeltingShop", "Btn_Melting");
    if (meltEquipList_.empty()) {
      // Lets the refusal be heard in place of the button's usual sound.
      AudioManager::Instance().Skip_Default_Button_Sound = true;
      AudioManager::Instance().PlayUISE(UISound::kRefuse);
      UIHudText_ValsChangeTip::Instance().Show(DataParserHelper::getMessage(kNothingPicked), 640, 3000);
      return;
    }
    // A second press ends the animation at once; its end rebuilds the lists before going on.
    if (playMeltingAnimation) UINotifyMgr::Broadcast(Events::UIEventAnimStop, UIEventType::MeltingEquip);
    // Returning here puts the melting off, not away: turning down the last offer or wearing an
    // offered piece leads on to StartMelting.
    if (UIFeatureChara_Equip::HasHigherEquips()) return UIFeatureChara_Equip::EquipHighScoreItemOrNot_New();
    StartMelting();
  }

  void StartMelting() {
    NotifyMgr::Broadcast(Events::UIEventAnim, UIEventType::MeltingEquip);
    if (playMeltingAnimation) LogInfo("Already Started");
    // Set before the request goes out, so that a reply arriving during the animation finds it true
    // and Update4ResultMelting waits for the animation's end.
    playMeltingAnimation = true;
    AudioManager::Instance().PlaySE(kMeltingSound);
    doMeltingEquip();
  }

  void doMeltingEquip() {
    // The picks can be empty by now, when the last one was put on instead of being melted; then no
    // request is sent.
    if (meltEquipList_.empty()) return;
    // The request has six fixed places, and those without a piece stay 0: two picks with UId 41
    // and 57 are sent as 41, 57, 0, 0, 0, 0. Reading ids[5] below needs kMeltPicks to be at least
    // 6.
    int ids[kMeltPicks] = {};
    for (int i = 0; i < kMeltPicks && i < std::ssize(meltEquipList_); ++i) ids[i] = meltEquipList_[i]->UId;
    // The ids have been copied out by now, so the request does not depend on what this call does
    // to the picks.
    UIFeatureBag::RemoveEquipMeltListByMelting(meltEquipList_);
    Protocol_character::MeltingEquipment(ids[0], ids[1], ids[2], ids[3], ids[4], ids[5]);
  }

  // Reached from the server's reply and from the animation's end. While the animation plays, the
  // reply changes nothing, so the old value and pieces stay in view until OnAnimFinish calls
  // again.
  void Update4ResultMelting() {
    if (playMeltingAnimation) return;
    UpdateMeltingValue();
    curHighEquips.clear();
    UIFeatureBag::equipMeltList.clear();
    // Must stand between the clearing and PickedPieces: the picks shown below are the ones this
    // call leaves ticked.
    UIFeatureBag::ResetEquipMeltList();
    SetMeltEquipList({});
    SetMeltEquipList(PickedPieces());
  }

  void OnAnimFinish(UIEventType type) {
    if (type != UIEventType::MeltingEquip) return;
    // Cleared before the call below, which would otherwise return at once and leave the melted
    // pieces on show.
    playMeltingAnimation = false;
    Update4ResultMelting();
  }

  void UpdateMeltingValue() {
    onUpdateTxt(Txt_CurrentMeltingValue, UIFeatureCommon::GetItemCount(ENUM_CONDITION_MELTING_MONEY));
  }

  // Runs on the event that EquipSelect_Melt sends as it closes, so the box takes over the picks
  // then and not at each tick.
  void RefreshByTogInEquipList() { SetMeltEquipList(PickedPieces()); }

  // Goes on with the melting after an offered piece has been put on. Wears during the animation or
  // on another tab are ignored.
  void UpdateMeltingEquipListByWareEquip() {
    if (playMeltingAnimation || _idx != 0) return;
    // Only a wear that answers an offer goes on with the melting.
    if (!curHighEquip) return SetMeltEquipList(PickedPieces());
    // The piece is worn now, so it has to leave the picks before they are read again, or it would
    // be melted with the rest.
    UIFeatureBag::RemoveEquipMeltListByEquipSlotWare(curHighEquip);
    curHighEquip = nullptr;
    SetMeltEquipList(PickedPieces());
    // The queue is worked out anew against what is worn now. Say 100 is worn and 150 and 120 are
    // picked for the same slot: once the 150 is on, the 120 no longer beats it, so no second offer
    // comes and the melting starts.
    if (UIFeatureChara_Equip::HasHigherEquips()) return UIFeatureChara_Equip::EquipHighScoreItemOrNot_New();
    StartMelting();
  }

  // Draws the offers and the refresh button. The general texts are set first and the switch at the
  // end overrides them for the state at hand, so the switch has to stay last.
  void UpdateExchangeEquipList() {
    flag_Refresh = -1;
    const Ref<Shop> shop = ShopManager::Instance().GetShop(ShopType::Melting);
    std::vector<Ref<Goods>> goods;
    if (shop) goods = shop->GoodsOnSell();
    onUpdateLst(Lst_ProduceEquipment, goods);
    // A missing shop leaves the list empty too, and so shows the same words as a shop with nothing
    // on sale.
    onUpdateState_ShowOrHide(Txt_NoOffers, goods.empty());
    const UIFeatureSysCost::RefreshState state = UIFeatureSysCost::GetRefreshState(kFreeRefreshes, kPaidRefreshes);
    flag_Refresh = state.state;
    des_Refresh = state.des;
    costTyp_Refresh = state.costType;
    costNum_Refresh = state.costNum;
    // Without a cost type the button carries the text that came with the state; with one it says
    // refresh, next to the price.
    if (costTyp_Refresh < 1) {
      SetCostTitle(des_Refresh);
    } else {
      des_Refresh = DataParserHelper::getMessage(Messages::kRefresh);
      SetCostTitle(des_Refresh);
    }
    onUpdateImg(Img_ExchangeEquipCostType, "Icon_Curreny_Diam02");
    onUpdateTxt(Txt_ExchangeEquipCostNum, "<i>" + ToText(costNum_Refresh) + "</i>");
    const int freeLeft = UIFeatureSysCost::GetLeftCanUseTime(kFreeRefreshes);
    const int paidLeft = UIFeatureSysCost::GetLeftCanBuyTime(kPaidRefreshes);
    onUpdateTxt(Txt_Left, Replace(DataParserHelper::getMessage(Messages::kLeftToday), "%num%", ToText(paidLeft)));
    // A negative count hides the line, while 0 is still shown as none left.
    onUpdateState_ShowOrHide(Txt_Left, paidLeft >= 0);
    switch (flag_Refresh) {
      case 1:
        onUpdateState_ShowOrHide(Img_ExchangeEquipCostType, true);
        onUpdateState_ShowOrHide(Txt_ExchangeEquipCostNum, true);
        break;
      case 0:
        onUpdateState_ShowOrHide(Img_ExchangeEquipCostType, false);
        onUpdateState_ShowOrHide(Txt_ExchangeEquipCostNum, true);
        // Replaces the paid count written above: with 2 free and 5 paid refreshes left, the line
        // ends up naming the 2.
        onUpdateTxt(Txt_Left, Replace(DataParserHelper::getMessage(kFreeLeft), "%num%", ToText(freeLeft)));
        SetCostTitle(DataParserHelper::getMessage(Messages::kRefresh));
        onUpdateTxt(Txt_ExchangeEquipCostNum, kFreeRefresh);
        break;
      // Neither free nor paid: the price and the count are hidden, and onRefreshMeltingShopButton
      // does nothing in this state.
      default:
        for (const int slot : {Img_ExchangeEquipCostType, Txt_ExchangeEquipCostNum, Txt_Left}) {
          onUpdateState_ShowOrHide(slot, false);
        }
    }
    onUpdateEnabled(Btn_refresh, paidLeft != 0);
  }

  // Acts on the state found when the list was last drawn: 0 refreshes for free, 1 pays, and
  // anything else is ignored.
  void onRefreshMeltingShopButton() {
    if (flag_Refresh == 0) return Protocol_character::RefreshMeltingShop(0);
    if (flag_Refresh != 1) return;
    // The price is asked for at the press and not taken from costNum_Refresh, which dates from the
    // last drawing.
    const int price = UIFeatureSysCost::GetAllCostBuySeveralTimes(kPaidRefreshes, 1);
    if (UIFeatureCommon::GetItemCount(ENUM_CONDITION_DIAMOND) >= price)
      return Protocol_character::RefreshMeltingShop(2);
    // Reached when there are too few diamonds; no refresh is requested, and the common cost check
    // takes over.
    UIFeatureCommon::CheckCostMoneyEnough(UIFeatureSysCost::GetBuyCurrencyType(kPaidRefreshes), price, true);
  }

  void Resp_RefreshExchangeEquip() {
    UpdateExchangeEquipList();
    NotifyMgr::Broadcast(Events::UpdateUIInventory);
  }

  // The value and the offers are drawn before the check at the end, since that one may open a
  // dialog over them.
  void Resp_BuyExchangeEquip() {
    UpdateMeltingValue();
    UpdateExchangeEquipList();
    UIHudText_ValsChangeTip::Instance().Show(DataParserHelper::getMessage(Messages::kDoneInBag), 640, 3000);
    NotifyMgr::Broadcast(Events::UpdateUIInventory);
    CheckToShowExchangeEquip();
  }

  // The temporary bag tells what was bought and the equipment bag holds the piece itself. They are
  // matched by Id, and among equal Ids the largest UId counts as the newest: of two pieces with
  // UId 12 and 30, the 30 is offered. This relies on later pieces getting larger UIds.
  void CheckToShowExchangeEquip() {
    InventoryManager& bags = InventoryManager::Instance();
    Ref<Item> bought;
    for (const Ref<Item>& item : bags.tempBag().Items()) {
      // The loop runs on after a match, so the last purchase in the bag wins.
      if (item && item->ObtainSource == ENUM_INCOME_SOURCE_MELTING_SHOP_BUY) bought = item;
    }
    if (!bought) return;
    Ref<Equipment> newest;
    for (const Ref<Equipment>& piece : bags.GetItems<Equipment>(ItemType::Equipment)) {
      if (piece->Id == bought->Id && (!newest || piece->UId > newest->UId)) newest = piece;
    }
    if (!newest) return;
    TD::obj.Set(kEquipmentDetailKey, Candidate(false, newest));
    UIFeatureChara_Equip::EquipHighScoreItem(newest);
  }

  // Going from level 3 to 4 takes the marker off "100_3" and puts it on "100_4". The removal must
  // come first, while the field still holds the old key.
  void UpdateSuitLevelUpNewKey() {
    UIFeatureNew::Instance().Remove(_SuitLevelUpKey, insID, Img_SuitLevelUpNew);
    _SuitLevelUpKey = "100_" + ToText(UIFeatureSuit::GetSuitLevel());
    UIFeatureNew::Instance().Add(_SuitLevelUpKey, insID, Img_SuitLevelUpNew);
  }

  // True from StartMelting until the melting animation reports its end; in between, the lists are
  // not rebuilt.
  bool playMeltingAnimation = false;
  // 0 is a free refresh, 1 a paid one, and -1 means that neither is known or possible, so the
  // button stays without effect.
  int flag_Refresh = -1;

 private:
  // The position is the tab index that SelectTab switches on, so the order has to match its
  // branches.
  static constexpr int kTabNames[] = {4556, 4557, 4558, 10357};
  static constexpr std::string_view kGuideDelayTimer = "SuitLevelUpGuideDelay";
  static constexpr unsigned kGuideDelayMs = 100;
  static constexpr int kMeltGuideGroup = 2;

  // Tells the server only when tab 3 is current and its marker has something unread. _idx starts
  // at 0, so the first SelectTab of a panel sends nothing from its opening call.
  void ReadSuitLevelUpKey() {
    if (_idx == 3 && UIFeatureTips::getTipsValue(_SuitLevelUpKey) > 0) {
      Protocol_character::TipsRead(100, ToText(UIFeatureSuit::GetSuitLevel()));
    }
  }

  // The one place that changes meltEquipList_, so the list and the three texts around it agree on
  // whether something is picked.
  void SetMeltEquipList(std::vector<Ref<Equipment>> list) {
    meltEquipList_ = std::move(list);
    onUpdateLst(Lst_MeltingEquipment, meltEquipList_);
    const bool picked = !meltEquipList_.empty();
    onUpdateState_ShowOrHide(Txt_PickInBox, !picked);
    onUpdateState_ShowOrHide(Txt_MeltAbout, !picked);
    onUpdateState_ShowOrHide(Con_MeltPicked, picked);
  }

  // The button has one title for its enabled look and one for its disabled look; setting both
  // keeps the words the same when it changes state.
  void SetCostTitle(const std::string& title) {
    onUpdateTxt(Txt_ExchangeEquipCostTitle, title);
    onUpdateTxt(Txt_ExchangeEquipCostTitleDisable, title);
  }

  std::vector<Ref<Equipment>> meltEquipList_;
  std::string _MakeEquipkey = "62";
  std::string _MakeSuitKey = "63";
  // The bare number serves until OnStart adds the suit level to it.
  std::string _SuitLevelUpKey = "100";
  int _idx = 0;
  std::string des_Refresh;
  int costTyp_Refresh = 0;
  int costNum_Refresh = 0;
};

// The dialog's callback holds no panel, so the open ones are looked up when it runs. If the shop
// has been closed meanwhile, there is none and nothing is melted.
void StartMeltingEverywhere() {
  for (const Ref<UIBinderMeltingShop>& shop : UIHub::GetBinders<UIBinderMeltingShop>(UIPanelType::MeltingShop)) {
    shop->StartMelting();
  }
}

// Keeps no picks of its own: the list shows the shared equipMeltList, and closing the panel sends
// the event on which the shop reads the ticks.
class UIBinderEquipSelect_Melt final : public ClosableBinder {
 public:
  enum Slot { Lst_Equipment = 1, Txt_Title = 2, Txt_PickHint = 3, Txt_NothingToPick = 4 };
  enum Event { Btn_Close = 1 };

  void OnStart() override {
    onUpdateTxt(Txt_Title, MessageId{13009});
    onUpdateTxt(Txt_PickHint, kPickHint);
    onUpdateTxt(Txt_NothingToPick, kNothingToPick);
    UpdateEquipList();
  }
  void OnEnd() override { UINotifyMgr::Broadcast(Events::UISelectMeltEquip); }

  void UpdateEquipList() {
    onUpdateLst(Lst_Equipment, UIFeatureBag::equipMeltList);
    const bool none = UIFeatureBag::equipMeltList.empty();
    onUpdateState_ShowOrHide(Txt_PickHint, !none);
    onUpdateState_ShowOrHide(Txt_NothingToPick, none);
  }

 private:
  static constexpr MessageId kNothingToPick{206012};
};

// One offer of the exchange tab. It checks the price and sends the purchase; the shop panel
// handles the reply and redraws the offers.
class UIBinderItemMeltingExchangeEquip final : public ItemBinder<Ref<Goods>> {
 public:
  enum Slot { Txt_MeltingCost = 8, SonItem_Equip = 9, Img_New = 10, Btn_ExchangeEquip = 11 };
  enum Event { Btn_ExchangeEquipEvt = 1 };

  void Refresh() override {
    onUpdateName(Btn_ExchangeEquip, Messages::kExchange);
    if (!data || !data->item) return;
    const Ref<Equipment> piece = data->item.As<Equipment>();
    // Goods that are not equipment give a null piece and so never carry the mark.
    onUpdateState_ShowOrHide(Img_New, piece && UIFeatureBag::isBetterEquip(piece->Id, piece->Score()));
    onUpdateSonItem(SonItem_Equip, data->item);
    const int price = Price();
    onUpdateTxt(Txt_MeltingCost, price == 0 ? DataParserHelper::getMessage(kFree)
                                            : DataParserHelper::getMessage(kPrice) + ToText(price));
  }

  void OnExchangeEquipButton() {
    if (!data) return;
    // Checked before asking the server, so a shortage is answered at once with a text and a sound.
    // An offer without a cost has price 0 and passes even with no melting value held.
    if (UIFeatureCommon::GetItemCount(ENUM_CONDITION_MELTING_MONEY) < Price()) {
      UIHudText_ValsChangeTip::Instance().Show(DataParserHelper::getMessage(kTooFewCinders), 640, 3000);
      AudioManager::Instance().PlayUISE(UISound::kRefuse);
      return;
    }
    Protocol_character::BuyMeltingShop(data->Id);
    GuideNext("MeltingShop", "Btn_SecondEquip");
    AudioManager::Instance().PlayUISE(kBuySound);
  }

 private:
  static constexpr MessageId kTooFewCinders{4374}, kPrice{4356};
  // The shared "free" text speaks of quick battles.
  static constexpr MessageId kFree{206004};
  static constexpr int kBuySound = 910007;

  // Counts the first cost alone, and no cost at all means free. The callers make sure that data is
  // set.
  int Price() const {
    const auto& costs = data->Cost.Costs();
    return costs.empty() ? 0 : costs.front()->Value;
  }
};

}  // namespace

// The reply to a wear arrives here whatever led to it, which is why its handler checks the tab and
// curHighEquip before it goes on melting.
void RegisterMeltingShop(UIHandler& handlers) {
  using Panel = UIBinderMeltingShop;
  handlers.Panel<Panel>(UIPanelType::MeltingShop)
      .OnClose(Panel::Btn_Close)
      .On(Panel::Btn_MeltingEvt, &Panel::onMeltingValueButton)
      .On(Panel::Btn_RefreshEvt, &Panel::onRefreshMeltingShopButton)
      .On(Panel::Group_TabsEvt, &Panel::SelectTab)
      .On(Panel::Group_MeltingSlot, &Panel::SelectMeltSlot)
      .On(Panel::Btn_MeltingRule, &Panel::ShowRule)
      .OnSuccess(Events::ServerMeltingEquipment, &Panel::Update4ResultMelting)
      .Listen(Events::UIEventAnimFinish, &Panel::OnAnimFinish)
      .Listen(Events::UISelectMeltEquip, &Panel::RefreshByTogInEquipList)
      .OnSuccess(Events::ServerEquipSlotWear, &Panel::UpdateMeltingEquipListByWareEquip)
      .OnSuccess(Events::ServerRefreshMeltingShop, &Panel::Resp_RefreshExchangeEquip)
      .OnSuccess(Events::ServerBuyMeltingShop, &Panel::Resp_BuyExchangeEquip)
      .OnSuccess(Events::ServerSuitLevelUp, &Panel::UpdateSuitLevelUpNewKey);
  using Select = UIBinderEquipSelect_Melt;
  handlers.Panel<Select>(UIPanelType::EquipSelect_Melt).OnClose(Select::Btn_Close);
  using Cell = UIBinderItemMeltingExchangeEquip;
  handlers.Panel<Cell>(UIPanelType::ItemMeltingExchangeEquip)
      .On(Cell::Btn_ExchangeEquipEvt, &Cell::OnExchangeEquipButton);
}

}  // namespace tavu
