// The shop where diamonds and friendship hearts are spent: goods, gold exchanges and treasure chests.
#include <array>
#include <utility>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/wire/daily_buy.h"
#include "data/wire/guide_step.h"
#include "data/wire/system_unlock.h"
#include "game/actors/audio/audio_manager.h"
#include "game/player/items/item_types.h"
#include "game/rules/character/chara_rules.h"
#include "game/rules/common/costs.h"
#include "game/rules/shop/shop_rules.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/shop/quotas_note.h"
#include "ui/features/shop/shop_common.h"
#include "ui/features/shop/shop_panels.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/widgets/lists/list_room_note.h"

namespace tavu {
namespace {

// Runs a four-tab shop panel and turns its button events into purchase requests. OnStart fills the
// goods, the costumes, the gold exchanges and the chests. InitGold and InitTeasure work out prices
// from the configured lists and the player's records, and keep them as the texts shown. The Buy
// methods read those texts back to tell a free purchase from a paid one and to get the price, so
// the Init methods must have run first. Server replies and a renewed daily record run the Init
// methods again, so they have to reset whatever an earlier run left on screen.
enum Slot {
  Txt_Title = 1,
  Btn_Close = 2,
  Tabs_Shop = 3,
  Txt_GoodsTab = 4,
  Txt_GoldTab = 5,
  Txt_ChestTab = 6,
  Con_ChestLock = 7,
  Txt_ChestLock = 8,
  Con_Goods = 9,
  Lst_Goods = 10,
  Con_Gold = 11,
  Img_GoldTabDot = 12,
  Btn_Gold = 13,
  Btn_Gold10 = 14,
  Txt_GoldIntro = 15,
  Con_GoldSoldOut = 16,
  Con_Gold10SoldOut = 17,
  Txt_GoldRate = 18,
  Txt_GoldCount = 19,
  Txt_GoldLeft = 20,
  Txt_GoldPrice = 21,
  Txt_Gold10Price = 22,
  Txt_GoldOnce = 23,
  Txt_Gold10Times = 25,
  Img_FreeGoldDot = 26,
  Con_Chests = 27,
  Img_ChestTabDot = 28,
  Txt_FriendChest = 29,
  Txt_MayHold = 30,
  Img_FriendFood = 31,
  Txt_FriendOnce = 32,
  Txt_FriendTen = 33,
  Img_FriendOnceDot = 34,
  Img_FriendTenDot = 35,
  Txt_FriendHeld = 36,
  Btn_FriendOnce = 37,
  Btn_FriendTen = 38,
  Txt_FriendPrice = 39,
  Txt_Friend10Price = 40,
  Con_FriendSoldOut = 41,
  Txt_FriendHeldLabel = 43,
  Txt_DiamondChest = 44,
  Img_DiamondOnceDot = 45,
  Img_DiamondTenDot = 46,
  Btn_DiamondOnce = 47,
  Btn_DiamondTen = 48,
  Img_DiamondFood = 49,
  Txt_DiamondOnce = 50,
  Txt_DiamondTen = 51,
  Txt_DiamondPrice = 53,
  Txt_Diamond10Price = 54,
  Img_DiamondPriceIcon = 55,
  Txt_DiamondLeft = 57,
  Txt_Special = 58,
  Txt_SpecialRule = 59,
  Con_Discount = 60,
  Txt_FullPrice = 61,
  Txt_DiscountsLeft = 62,
  Con_DiamondSoldOut = 63,
  Con_Costumes = 64,
  Lst_Costumes = 65,
  Txt_CostumeTab = 66,
  Txt_SpreadPoints = 67,
  Lst_Currency = 68,
  Con_HeartsBar = 69,
  Txt_HeartsBarLabel = 70,
  Txt_HeartsBar = 71,
  // The chests' tab's name over its lock, which reads as the tab's own.
  Txt_ChestLockName = 72,
  Txt_PricesTitle = 74,
  /// When the quotas come back, in the room under the goods.
  Con_QuotasNote = 99,
  Txt_QuotasNote = 100,
  /// How invitation points are earned, in the room under the costumes.
  Con_InvitesNote = 101,
  Txt_InvitesNote = 102,
};
/// A row of the day's prices; the first is the free exchanges', the others a run of paid ones each.
struct PriceRow {
  // Slot numbers of the row's container, its label, its "Next" mark and its price, not the values
  // shown there.
  int row, label, next, price;
};
// Slots 75 to 98 are used here without names in Slot, so a new slot must not take one of them.
// ShowPrices fills row 0 from the free allowance and row i from price step i - 1.
constexpr PriceRow kPriceRows[] = {{75, 76, 77, 78}, {79, 80, 81, 82}, {83, 84, 85, 86},
                                   {87, 88, 89, 90}, {91, 92, 93, 94}, {95, 96, 97, 98}};
// RegisterRMBShop binds each of these to a handler. The two "usegold" events open the chests paid
// for with hearts, not with gold.
enum Event {
  SelectTab_RMBShop = 1,
  Close_RMBShop = 2,
  BuyGold_RMBShop = 3,
  BuyGold10_RMBShop = 4,
  Buy_usegold_RMBShop = 5,
  Buy_usegold10_RMBShop = 6,
  Buy_usesdiamond_RMBShop = 7,
  Buy_usegdiamond10_RMBShop = 8,
  Dialog1_RMBShop = 9,
  Dialog2_RMBShop = 10,
  friend_food_RMBShop = 11,
  diamond_food_RMBShop = 12,
  SpreadHelp_RMBShop = 13,
};

constexpr MessageId kTitle{13170};
constexpr MessageId kInvitesNote{209012};
constexpr MessageId kGoodsTab{10488}, kGoldTab{4485}, kChestTab{4486}, kCostumeTab{4488};
constexpr MessageId kOnce{4499}, kTenTimes{4500};
// For the gold exchanges only; the diamond chest's count goes through Messages::kLeftToday.
constexpr MessageId kLeftToday{4492};
constexpr MessageId kExchangeTimes{4493};
constexpr MessageId kTimes{4494};
// Both wordings are filled with %num%, the base, and %times%, the lifetime exchanges.
constexpr MessageId kRate{4495}, kRateLongRun{4496};
constexpr MessageId kGoldIntro{4497};
constexpr MessageId kNoVipCap{4404};
constexpr MessageId kDrawTen{10059}, kDrawOnce{10060};
constexpr MessageId kFriendChest{9360}, kDiamondChest{9361};
constexpr MessageId kMayHold{9002}, kHeartsHeld{9003};
constexpr MessageId kToSpecial{3144}, kNextSpecial{3145}, kSpecialRule{3146};
constexpr MessageId kDiscountsLeft{3150};
// kPaidRun takes a second placeholder, %to%, for the end of the run; the other numbered labels
// here take %num% alone.
constexpr MessageId kPricesTitle{209002}, kFreeFirst{209003}, kPaidOne{209004}, kPaidRun{209005}, kPaidFromOn{209006},
    kNextPrice{209007};

constexpr int kGoodsType = 1;
// Must match the number of containers listed in SetTabIndex, which uses it as the bound before
// indexing them.
constexpr int kTabs = 4;
// Past this many lifetime exchanges the rate line takes its long-run wording; the rate itself never stops rising.
constexpr int kLongRunRateAfter = 119;
// Compared with the paid exchanges already made today: without VIP the twentieth still goes
// through, and at 20 made the next is refused.
constexpr int kNoVipExchanges = 20;
// Also the usual size of the multiple gold exchange, not just of a chest draw.
constexpr int kTenDraws = 10;

// Allowances (`ENUM_DAILY_LIMIT`) and the purchases of the day (`ENUM_DAILY_BUY`).
constexpr int kFreeExchanges = ENUM_CONDITION_DAILY_GOLD_EXCHANGE;
// Key of the paid price list, while kFreeExchanges is the key of the free allowance. GetCost takes
// both to price a single exchange.
constexpr int kPaidExchanges = ENUM_DAILY_BUY_DAILY_BUY_GOLD_EXCHANGE;
/// The chests, by their allowances, which name them in the requests, and by their prices.
constexpr int kFriendOne = ENUM_CONDITION_DAILY_GOLD_CHEST_ONE, kFriendTen = ENUM_CONDITION_DAILY_GOLD_CHEST_TEN,
              kDiamondOne = ENUM_CONDITION_DAILY_DIAMOND_CHEST_ONE,
              kDiamondTen = ENUM_CONDITION_DAILY_DIAMOND_CHEST_TEN;
constexpr int kFriendOnePrices = ENUM_DAILY_BUY_DAILY_BUY_GOLD_CHEST_ONE;
constexpr int kFriendTenPrices = ENUM_DAILY_BUY_DAILY_BUY_GOLD_CHEST_TEN;
// The ten-draw diamond chest has no price list of its own here: InitTeasure takes its price from
// the shop settings, or from the first single price when a discount is left.
constexpr int kDiamondOnePrices = ENUM_DAILY_BUY_DAILY_BUY_DIAMOND_CHEST_ONE;
constexpr int kDiscountedTen = ENUM_CONDITION_DAILY_DIAMOND_CHEST_TEN_DISCOUNT;

constexpr const char* kGoldTabKey = "1020";
constexpr const char* kBoxTabKey = "1018";
constexpr const char* kFreeBuyGoldNewKey = "18";
constexpr const char* kGoldFreeBuyBoxNew = "17_1031";
constexpr const char* kGoldFreeBuy10BoxNew = "17_1032";
constexpr const char* kDiamondFreeBuyBoxNew = "17_1033";
constexpr const char* kDiamondFreeBuy10BoxNew = "17_1034";

struct Dot {
  const char* key;
  int slot;
};
// OnStart adds and OnEnd removes marks by walking this one table, so an entry added here is both
// registered and released.
constexpr Dot kDots[] = {{kGoldTabKey, Img_GoldTabDot},
                         {kBoxTabKey, Img_ChestTabDot},
                         {kFreeBuyGoldNewKey, Img_FreeGoldDot},
                         {kGoldFreeBuyBoxNew, Img_FriendOnceDot},
                         {kDiamondFreeBuyBoxNew, Img_DiamondOnceDot},
                         {kGoldFreeBuy10BoxNew, Img_FriendTenDot},
                         {kDiamondFreeBuy10BoxNew, Img_DiamondTenDot}};

std::string WithNum(MessageId message, const std::string& num) {
  return Replace(DataParserHelper::getMessage(message), "%num%", num);
}

void PlayRefusal() { AudioManager::Instance().PlayUISESkipDef(UISound::kRefuse); }
// Played when a request goes out, before the server has answered.
void PlaySent() { AudioManager::Instance().PlayUISESkipDef(UISound::kConfirm); }

// Holds the panel's state between events. The price texts, the multiple exchange's size and the
// last chest asked for are written by one method and read by another, so changing one of them
// means checking both sides.
class UIBinderRMBShop final : public ClosableBinder, public ITabbedShop {
 public:
  void OnStart() override {
    onUpdateTxt(Txt_Title, kTitle);
    UIFeatureUnlock::AddBesideName(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_RMB_CHEST, insID, Con_ChestLock, Txt_ChestLock);
    for (const Dot& dot : kDots) UIFeatureNew::Instance().Add(dot.key, insID, dot.slot);
    // The order is the tab order: SetTabIndex shows the containers by the same positions, 0 for
    // goods up to 3 for costumes.
    const std::vector<std::string> names = {
        DataParserHelper::getMessage(kGoodsTab), DataParserHelper::getMessage(kGoldTab),
        DataParserHelper::getMessage(kChestTab), DataParserHelper::getMessage(kCostumeTab)};
    onUpdateGroupNames(Tabs_Shop, names);
    onUpdateTxt(Txt_GoodsTab, names[0]);
    onUpdateTxt(Txt_GoldTab, names[1]);
    onUpdateTxt(Txt_ChestTab, names[2]);
    onUpdateTxt(Txt_ChestLockName, names[2]);
    onUpdateTxt(Txt_CostumeTab, names[3]);
    onUpdateName(Btn_Close, Messages::kBack);
    for (const int slot : {Btn_Gold, Btn_FriendOnce, Btn_DiamondOnce}) onUpdateName(slot, kOnce);
    for (const int slot : {Btn_FriendTen, Btn_DiamondTen}) onUpdateName(slot, kTenTimes);
    InitUI_Prop();
    InitCostumes();
    onUpdateTxt(Txt_InvitesNote, DataParserHelper::getMessage(kInvitesNote));
    // Recorded before any notice arrives, so that FollowTheDay takes the first change within the
    // same day for what it is and not for a new day.
    day_ = DayRenewed();
    InitGold();
    InitTeasure();
    onUpdateLst(Lst_Currency, std::array{std::pair(CurrencyType::Gold, 0), std::pair(CurrencyType::Diamond, 0)});
    // Falls back to 0, the goods tab, when no other tab was asked for.
    const int tab = TD::val.Take(kShopTabKey, 0);
    onUpdateGroupIdx(Tabs_Shop, tab);
    // _tabIndex is still -1 here, so even tab 0 gets past the early return and has its container
    // shown.
    SetTabIndex(tab);
  }

  // Places both notes again on each update, from counts kept when the lists were filled, so no
  // table is searched here.
  void OnUpdate() override {
    quotasNote_.PlaceUnderItems(*this, static_cast<int>(lst.size()));
    invitesNote_.PlaceUnderItems(*this, costumes_);
  }

  void OnEnd() override {
    // Back to no tab, or a later OnStart on the same tab would stop at SetTabIndex's early return
    // and show no container.
    _tabIndex = -1;
    for (const Dot& dot : kDots) UIFeatureNew::Instance().Remove(dot.key, insID, dot.slot);
  }

  void SetTabIndex(int index) override {
    // Choosing the open tab again does nothing, so a running guide is moved on only by a real
    // change of tab.
    if (index == _tabIndex) return;
    _tabIndex = index;
    onUpdateGroupIdx(Tabs_Shop, index);
    // Hiding all four first means the tab being left needs no tracking. An index out of range
    // returns below with all of them still hidden.
    for (const int slot : {Con_Goods, Con_Gold, Con_Chests, Con_Costumes}) onUpdateState(slot, UIStateType::Hide);
    // Some goods cost hearts, which the gold and diamond cells don't hold.
    onUpdateState(Con_HeartsBar, index == 0 ? UIStateType::Show : UIStateType::Hide);
    if (index < 0 || index >= kTabs) return;
    onUpdateState(std::array{Con_Goods, Con_Gold, Con_Chests, Con_Costumes}[index], UIStateType::Show);
    // Tab 2 is the chests' tab. A playing guide is told that it was opened.
    if (index == 2) {
      if (const Handle<Module_Guide> guide = Module_Guide::Instance(); guide && guide->isPlaying()) {
        guide->GoNext("RMBShop", "Toggle_treasure_box");
      }
    }
  }

  /// The hearts held, by the chests and over the goods; a good bought for hearts changes them too.
  void ShowHearts() {
    const std::string held =
        UIFeatureCommon::GetAmountStyle(UIFeatureCommon::GetItemCount(ENUM_CONDITION_FRIEND_MONEY));
    for (const int slot : {Txt_FriendHeld, Txt_HeartsBar}) onUpdateTxt(slot, held);
    for (const int slot : {Txt_FriendHeldLabel, Txt_HeartsBarLabel}) onUpdateTxt(slot, kHeartsHeld);
  }

  // Rebuilds the whole gold tab and leaves _txt_costDiamond, _txt_costDiamond10 and diamond10cost
  // for BuyGold and BuyGold10. Missing player records count as no VIP, no exchanges and no stage.
  void InitGold() {
    const DataStorage& store = DataStorage::Instance();
    onUpdateTxt(Txt_GoldOnce, WithNum(kExchangeTimes, "1"));
    onUpdateTxt(Txt_GoldIntro, kGoldIntro);
    // The cover of the multiple exchange is only ever shown further down, so without this reset it
    // would stay up after a new day brings exchanges back.
    for (const int slot : {Con_GoldSoldOut, Con_Gold10SoldOut}) onUpdateState(slot, UIStateType::Hide);
    isVip = store.my_character_info ? UIFeatureChara::IsVip(store.my_character_info->id) : 0;
    const int base = PrototypeStorage::Instance().s_shop_setting->gold_exchange_base_time;
    const int times = DataGetHelper::GetConditionValue(ENUM_CONDITION_GOLD_EXCHANGE);
    // Paid exchanges made today. Free ones are counted apart, through GetCost.
    num = store.my_character_daily_buy_info ? store.my_character_daily_buy_info->daily_gold_exchange : 0;
    const std::string rate = DataParserHelper::getMessage(times > kLongRunRateAfter ? kRateLongRun : kRate);
    onUpdateTxt(Txt_GoldRate, Replace(Replace(rate, "%num%", ToText(base)), "%times%", ToText(times)));
    const Ref<stage_config> stage =
        store.my_character_info ? PrototypeStorage::Instance().dict_stage_config.Get(store.my_character_info->stage)
                                : nullptr;
    // Each lifetime exchange raises the yield by one stage's worth of gold. With a base of 100, 20
    // exchanges made and a stage worth 50, it is (100 + 20) * 50 = 6000. Without a stage it is 0.
    goldcount = (base + times) * (stage ? stage->gold : 0);
    onUpdateTxt(Txt_GoldCount, UIFeatureCommon::GetAmountStyle(goldcount));

    // Reset on each run, since only the branch for one to nine left changes it; otherwise
    // yesterday's smaller number would carry over.
    diamond10cost = kTenDraws;
    const std::vector<Ref<dailycost_config>> prices = UIFeatureShop::getlist_shop(kPaidExchanges);
    // The last row's times is the day's cap. An empty list gives a cap of 0, which reads as sold
    // out below.
    max_change_gold_counts = prices.empty() ? 0 : prices.back()->times;
    // A list that ends in a standing price sets no end to the day's exchanges.
    const bool unlimited = max_change_gold_counts == kPricedFromHereOn;
    // Means nothing when the last price is a standing one, because the cap is then a marker and
    // not a count. Each use below is therefore guarded by unlimited.
    const int left = max_change_gold_counts - num;
    onUpdateState_ShowOrHide(Txt_GoldLeft, !unlimited);
    if (!unlimited) onUpdateTxt(Txt_GoldLeft, WithNum(kLeftToday, ToText(left)));
    // With a cap of 30, 12 made leave 18 and the button offers ten; 24 made leave 6 and it offers
    // six; 30 made leave none, and it keeps its wording for ten under the sold-out cover.
    if (unlimited || left >= kTenDraws) {
      onUpdateTxt(Txt_Gold10Times, WithNum(kExchangeTimes, "10"));
    } else if (left < 1) {
      onUpdateTxt(Txt_Gold10Times, WithNum(kExchangeTimes, "10"));
      onUpdateState(Con_Gold10SoldOut, UIStateType::Show);
    } else {
      onUpdateTxt(Txt_Gold10Times, WithNum(kExchangeTimes, ToText(left)));
      diamond10cost = left;
    }
    // The button names what it makes, fewer than ten once fewer are left.
    if (diamond10cost == kTenDraws) {
      onUpdateName(Btn_Gold10, kTenTimes);
    } else if (diamond10cost == 1) {
      onUpdateName(Btn_Gold10, kOnce);
    } else {
      onUpdateName(Btn_Gold10, WithNum(kTimes, ToText(diamond10cost)));
    }
    // The multi-exchange is always paid, even when one is all that is left, so it never shows a free one's 0.
    _txt_costDiamond10 = ToText(UIFeatureShop::PaidCost(kPaidExchanges, diamond10cost));
    onUpdateTxt(Txt_Gold10Price, _txt_costDiamond10);
    // A positive first means that a free exchange is left; second is the price in diamonds, shown
    // only when none is.
    const UIFeatureShop::Pair one = UIFeatureShop::GetCost(kFreeExchanges, kPaidExchanges, 1);
    _txt_costDiamond = one.first > 0 ? DataParserHelper::getMessage(Messages::kFree) : ToText(one.second);
    onUpdateTxt(Txt_GoldPrice, _txt_costDiamond);
    // The server gives the day's free exchanges whatever is left of the paid ones, so the single offer is sold out
    // only once neither is left.
    onUpdateState_ShowOrHide(Con_GoldSoldOut, !unlimited && left < 1 && one.first <= 0);
    ShowPrices(one.first > 0);
  }

  /// The day's prices, "Next" by the row that the next single exchange is priced by: the free ones' while any is
  /// left, none once the day's paid ones are all made.
  void ShowPrices(bool freeLeft) {
    onUpdateTxt(Txt_PricesTitle, kPricesTitle);
    const PriceRow& free = kPriceRows[0];
    const int allowance = UIFeatureShop::GetLimitTime(kFreeExchanges);
    // A player without any free allowance gets no free row at all, instead of one reading 0.
    onUpdateState_ShowOrHide(free.row, allowance > 0);
    onUpdateTxt(free.label, WithNum(kFreeFirst, ToText(allowance)));
    onUpdateTxt(free.price, Messages::kFree);
    onUpdateTxt(free.next, kNextPrice);
    onUpdateState_ShowOrHide(free.next, freeLeft);
    // The sample's days have at most five runs of one price, a VIP's included.
    const std::vector<UIFeatureShop::PriceStep> steps = UIFeatureShop::PriceSteps(kPaidExchanges);
    // The number within the day of the next paid exchange: with 4 made it is 5, the number that
    // the steps' from and to are compared with.
    const int next = num + 1;
    // Starts at 1 because row 0 is the free one. Rows beyond the last step are hidden, and steps
    // beyond the last row would not be shown.
    for (size_t i = 1; i < std::size(kPriceRows); ++i) {
      const PriceRow& row = kPriceRows[i];
      const bool shown = i <= steps.size();
      onUpdateState_ShowOrHide(row.row, shown);
      if (!shown) continue;
      const UIFeatureShop::PriceStep& step = steps[i - 1];
      const bool standing = step.to == kPricedFromHereOn;
      // Three wordings: an open end for a standing price, a single number when a step runs from 5
      // to 5, and both ends when it runs from 5 to 9.
      const std::string label = standing ? WithNum(kPaidFromOn, ToText(step.from))
                                : step.from == step.to
                                    ? WithNum(kPaidOne, ToText(step.from))
                                    : Replace(WithNum(kPaidRun, ToText(step.from)), "%to%", ToText(step.to));
      onUpdateTxt(row.label, label);
      onUpdateTxt(row.price, ToText(step.amount));
      onUpdateTxt(row.next, kNextPrice);
      // With 4 paid exchanges made, a step from 5 to 9 is marked and one from 1 to 4 is not. A
      // standing step's to is a marker, so only its from is compared.
      onUpdateState_ShowOrHide(row.next, !freeLeft && next >= step.from && (standing || next <= step.to));
    }
  }

  /// The daily records renewed at the day's turn: the free exchanges and draws and the day's prices start again.
  /// No purchase asked for this, so none is told that it is sold out. Within the day the record changes too, even
  /// ahead of a chest's own reply, whose sold-out tip then stands.
  void FollowTheDay() {
    const std::string day = DayRenewed();
    // Must come before InitTeasure, which reads box_num to decide whether to show a sold-out tip.
    if (day != day_) box_num = 0;
    day_ = day;
    InitGold();
    InitTeasure();
  }

  /// When the server last started the daily records afresh.
  static std::string DayRenewed() {
    const Ref<character_daily_info>& daily = DataStorage::Instance().my_character_daily_info;
    // Compared only for being different, never read as a time. Without a record it is empty, so
    // the record's first arrival also counts as a new day.
    return daily ? daily->last_refersh_time : std::string();
  }

  // Rebuilds the chests' tab and leaves the four chest prices for the Buy methods. box_num names
  // the last chest asked for, so a sold-out tip comes up only for a kind the player has just tried
  // to open.
  void InitTeasure() {
    const DataStorage& store = DataStorage::Instance();
    const Ref<shop_setting>& setting = PrototypeStorage::Instance().s_shop_setting;
    onUpdateTxt(Txt_DiamondTen, kDrawTen);
    onUpdateTxt(Txt_FriendTen, kDrawTen);
    onUpdateTxt(Txt_DiamondOnce, kDrawOnce);
    onUpdateTxt(Txt_FriendOnce, kDrawOnce);
    onUpdateTxt(Txt_FriendChest, kFriendChest);
    onUpdateTxt(Txt_DiamondChest, kDiamondChest);

    const int every = setting->diamond_lottery_one_special_time;
    const int lifetime =
        store.my_character_statistic_info ? store.my_character_statistic_info->diamond_chest_one_count : 0;
    // Counts with the coming draw included. With a special every 10 and 3 draws made, r is 4 and 6
    // more come before the special one; with 9 made, r is 0 and the next is special. The test on
    // every avoids dividing by zero.
    const int r = every > 0 ? (lifetime + 1) % every : 0;
    onUpdateTxt(Txt_Special,
                r != 0 ? WithNum(kToSpecial, ToText(every - r)) : DataParserHelper::getMessage(kNextSpecial));
    onUpdateTxt(Txt_SpecialRule, kSpecialRule);
    onUpdateImg(Img_FriendFood, UIFeatureCommon::GetItemIcon(setting->friend_money_food));
    onUpdateImg(Img_DiamondFood, UIFeatureCommon::GetItemIcon(setting->diamond_food));

    const Ref<character_daily_buy_info>& bought = store.my_character_daily_buy_info;
    const Ref<character_daily_info>& daily = store.my_character_daily_info;
    onUpdateState(Con_FriendSoldOut, UIStateType::Hide);
    if (!Price(kFriendOnePrices, bought ? bought->gold_chest_one_count : 0, _text_Friendcost)) {
      onUpdateState(Con_FriendSoldOut, UIStateType::Show);
      if (box_num == kFriendOne) ShowTip(Messages::kNoMorePurchasesToday);
    }
    onUpdateTxt(Txt_FriendPrice, _text_Friendcost);
    // Price has to stay on the left of the &&: it also fills the text shown below, and would be
    // skipped if box_num were tested first.
    if (!Price(kFriendTenPrices, bought ? bought->gold_chest_ten_count : 0, _text_Friendcost10) &&
        box_num == kFriendTen) {
      ShowTip(Messages::kNoMorePurchasesToday);
    }
    onUpdateTxt(Txt_Friend10Price, _text_Friendcost10);
    ShowHearts();

    const std::vector<Ref<dailycost_config>> singles = UIFeatureShop::getlist_shop(kDiamondOnePrices);
    // i counts the day's draws from the buying record and picks the price. used comes from the
    // daily record and is measured against the free allowance.
    const int i = bought ? bought->diamond_chest_one_count : 0;
    const int used = daily ? daily->diamond_chest_one_count : 0;
    const std::vector<Ref<dailyrefresh_config>> allowances = UIFeatureCommon::GetMyRefreshListByVipLv(kDiamondOne);
    const int allowance = allowances.empty() ? 0 : allowances.back()->num;
    // Without prices at the player's VIP level the diamond chest is sold out: no price, and no free or cheap draw.
    diamondSoldOut_ = singles.empty();
    onUpdateState_ShowOrHide(Con_DiamondSoldOut, diamondSoldOut_);
    if (diamondSoldOut_) _text_cost_diamond = _text_cost_diamond10 = std::string();
    if (!singles.empty()) {
      // Once the draws outnumber the rows, the last row's price is used: with 5 rows and 7 drawn,
      // singles.back() instead of an index past the end. The tip is left out when that last price
      // is a standing one.
      const bool past = i >= std::ssize(singles);
      _text_cost_diamond = UIFeatureShop::getstring_shop((past ? singles.back() : singles[i])->cost);
      if (past && singles.back()->times != kPricedFromHereOn && box_num == kDiamondOne)
        ShowTip(Messages::kNoMorePurchasesToday);
    }
    // Comes after the paid price so that "free" replaces it. Buy_usediamond recognises a free draw
    // by this very text.
    if (!diamondSoldOut_ && used < allowance) {
      onUpdateState(Img_DiamondPriceIcon, UIStateType::Hide);
      _text_cost_diamond = DataParserHelper::getMessage(Messages::kFree);
    } else {
      onUpdateState(Img_DiamondPriceIcon, UIStateType::Show);
    }
    onUpdateTxt(Txt_DiamondPrice, _text_cost_diamond);

    // Ten draws need ten rows still ahead, or a standing price at the end. With 25 rows, 15 drawn
    // just leaves enough and 16 does not.
    if (std::ssize(singles) >= i + kTenDraws || (!singles.empty() && singles.back()->times == kPricedFromHereOn)) {
      _text_cost_diamond10 = setting->diamond_cost_ten;
    }
    const int discounts = UIFeatureSysCost::GetLeftCanUseTime(kDiscountedTen);
    onUpdateState_ShowOrHide(Con_Discount, discounts >= 1);
    if (discounts >= 1 && !singles.empty()) {
      onUpdateTxt(Txt_DiscountsLeft, WithNum(kDiscountsLeft, ToText(discounts)));
      // The full price is ten times the day's first single price, however many were drawn today.
      // At 60 it is 600 and the discounted price 300, which replaces the usual ten-draw price set
      // above.
      const int full = kTenDraws * UIFeatureShop::getint_shop(singles.front()->cost);
      onUpdateTxt(Txt_FullPrice, full);
      _text_cost_diamond10 = ToText(full / 2);
    }
    onUpdateTxt(Txt_Diamond10Price, _text_cost_diamond10);
    // Held at 0, since the draws made can outnumber the rows of the list.
    onUpdateTxt(Txt_DiamondLeft,
                WithNum(Messages::kLeftToday, ToText(std::max(0, static_cast<int>(std::ssize(singles)) - i))));
    onUpdateTxt(Txt_MayHold, kMayHold);
  }

  // Refuses on the spot what the records already rule out, and sends a request only after that.
  // The new count and price come with the reply, through InitGold.
  void BuyGold() {
    const bool free = _txt_costDiamond == DataParserHelper::getMessage(Messages::kFree);
    // The cap counts paid exchanges only; the server gives a free one past it.
    if (!free && isVip == 0 && num >= kNoVipExchanges) return Refuse(kNoVipCap);
    // Has no meaning for a free exchange, whose text is a word, so the check below tests free
    // first.
    const int price = ParseInt(_txt_costDiamond);
    if (!free && Diamonds() < price) return RefuseDiamonds(price);
    // The request's second argument tells a free exchange, 0, from a paid one, 1. The field goes
    // back to 1 once the request is sent.
    change_gold_num = free ? 0 : 1;
    Protocol_utility::ShopGoldExchange(1, change_gold_num);
    change_gold_num = 1;
    PlaySent();
  }

  // Has no free case: InitGold always gives this offer a paid price, so the second argument is a
  // plain 1. The number sent may be below ten when the day's cap is near.
  void BuyGold10() {
    if (isVip == 0 && num >= kNoVipExchanges) return Refuse(kNoVipCap);
    const int price = ParseInt(_txt_costDiamond10);
    if (Diamonds() < price) return RefuseDiamonds(price);
    Protocol_utility::ShopGoldExchange(diamond10cost, 1);
    PlaySent();
  }

  void Buy_usegold() { OpenFriendChest(kFriendOne, _text_Friendcost); }
  void Buy_usegold10() { OpenFriendChest(kFriendTen, _text_Friendcost10); }

  void Buy_usediamond() {
    if (const Handle<Module_Guide> guide = Module_Guide::Instance(); guide && guide->isPlaying()) {
      const Ref<guide_config> step = guide->RunningStep();
      // The guided draw skips the sold-out and price checks and sends 1 where other draws send 0.
      // It returns before box_num is set, so it does not by itself bring up a sold-out tip.
      if (step && step->id == kGuidedDrawStep) {
        guide->HideAllGuideUI();
        Protocol_utility::ShopOpenChest(kDiamondOne, 1);
        return;
      }
    }
    // Tested before the price is read, because InitTeasure empties the price texts when the chest
    // is sold out.
    if (diamondSoldOut_) return Refuse(Messages::kNoMorePurchasesToday);
    const bool free = _text_cost_diamond == DataParserHelper::getMessage(Messages::kFree);
    const int price = ParseInt(_text_cost_diamond);
    if (!free && Diamonds() < price) return RefuseDiamonds(price);
    Protocol_utility::ShopOpenChest(kDiamondOne, 0);
    // Kept for InitTeasure, which runs on the reply and then knows which chest a sold-out tip
    // would be about.
    box_num = kDiamondOne;
    PlaySent();
  }

  void Buy_usediamond10() {
    if (diamondSoldOut_) return Refuse(Messages::kNoMorePurchasesToday);
    const int price = ParseInt(_text_cost_diamond10);
    if (Diamonds() < price) return RefuseDiamonds(price);
    Protocol_utility::ShopOpenChest(kDiamondTen, 0);
    box_num = kDiamondTen;
    PlaySent();
  }

  // Sends nothing; both dialog events end here.
  void SoldOut() { Refuse(Messages::kNoMorePurchasesToday); }

  /// The costumes sold for invitation points, which show whether the player has them and wears them.
  void InitCostumes() {
    // The predicate accepts every row, so the whole table is listed. The method runs again after a
    // costume is bought or put on, to renew what the rows show and the points held.
    const std::vector<Ref<spread_shop_config>> costumes =
        PrototypeStorage::Instance().dict_spread_shop_config.FindAll([](const spread_shop_config&) { return true; });
    onUpdateLst(Lst_Costumes, costumes);
    costumes_ = static_cast<int>(costumes.size());
    onUpdateTxt(Txt_SpreadPoints, UIFeatureCommon::GetItemCount(ENUM_CONDITION_SPREAD_MOENY));
  }

  int _tabIndex = -1;
  // More than display texts: the Buy methods compare them with the "free" message or parse the
  // price out of them, so a change of wording or format here changes what is sent.
  std::string _txt_costDiamond, _txt_costDiamond10;
  std::string _text_Friendcost, _text_Friendcost10;
  std::string _text_cost_diamond, _text_cost_diamond10;
  std::vector<Ref<shop_config>> lst;
  // Paid gold exchanges made today.
  int num = 0;
  int max_change_gold_counts = 0;
  int isVip = 0;
  int change_gold_num = 1;
  // A number of exchanges, not a price: ten, or what the day's cap still leaves when that is from
  // one to nine.
  int diamond10cost = 10;
  int goldcount = 0;
  // The last chest asked for, by its allowance id; 0 before the first request and again after the
  // day turns.
  int box_num = 0;

 private:
  bool diamondSoldOut_ = false;
  ListRoomNote quotasNote_{Lst_Goods, Con_QuotasNote};
  ListRoomNote invitesNote_{Lst_Costumes, Con_InvitesNote};
  int costumes_ = 0;
  std::string day_;

  void InitUI_Prop() {
    // Kept in a field because OnUpdate needs the number of goods to place the note under them.
    lst = PrototypeStorage::Instance().dict_shop_config.FindAll(
        [](const shop_config& row) { return row.type == kGoodsType; });
    onUpdateLst(Lst_Goods, lst);
    onUpdateTxt(Txt_QuotasNote, QuotasNote());
  }

  /// The price of the day's next draw of a kind into `text`; false once they are sold out.
  static bool Price(int module, int drawn, std::string& text) {
    // The list holds one row for each draw of the day, so with 3 drawn the fourth row is the next
    // price. An empty list clears the text, which OpenFriendChest takes for sold out.
    const std::vector<Ref<dailycost_config>> prices = UIFeatureShop::getlist_shop(module);
    if (prices.empty()) text.clear();
    if (drawn < std::ssize(prices)) {
      text = UIFeatureShop::getstring_shop(prices[drawn]->cost);
      return true;
    }
    // A standing last price goes on for draws past the end: with 3 rows and 7 drawn, the third
    // row's price still holds.
    if (!prices.empty() && prices.back()->times == kPricedFromHereOn) {
      text = UIFeatureShop::getstring_shop(prices.back()->cost);
      return true;
    }
    return false;
  }

  // Serves both heart chests. module names the chest in the request and then becomes box_num, so
  // it must be an allowance id and not one of the price list ids.
  void OpenFriendChest(int module, const std::string& price) {
    if (price.empty()) return Refuse(Messages::kNoMorePurchasesToday);
    if (UIFeatureCommon::GetItemCount(ENUM_CONDITION_FRIEND_MONEY) < ParseInt(price))
      return Refuse(Messages::kNotEnoughHearts);
    Protocol_utility::ShopOpenChest(module, 0);
    box_num = module;
    PlaySent();
  }

  static int Diamonds() { return UIFeatureCommon::GetItemCount(ENUM_CONDITION_DIAMOND); }

  static void Refuse(MessageId message) {
    ShowTip(message);
    PlayRefusal();
  }

  // Called only once the diamonds held are known to be below price. It goes through the shared
  // cost check instead of showing a plain tip.
  static void RefuseDiamonds(int price) {
    UIFeatureCommon::CheckCostMoneyEnough(ENUM_CONDITION_DIAMOND, price, true);
    PlayRefusal();
  }
};

void onClickFriendFood() {
  UIFeatureCommon::OpenItemDetail(PrototypeStorage::Instance().s_shop_setting->friend_money_food);
}
void onClickDiamondFood() {
  UIFeatureCommon::OpenItemDetail(PrototypeStorage::Instance().s_shop_setting->diamond_food);
}

}  // namespace

// The success handlers rebuild from the stored records instead of adjusting counts by hand. A
// bought good only needs its hearts redrawn, while an opened chest gets that through InitTeasure,
// which calls ShowHearts itself.
void RegisterRMBShop(UIHandler& handlers) {
  using Panel = UIBinderRMBShop;
  handlers.Panel<Panel>(UIPanelType::RMBShop)
      .On(SelectTab_RMBShop, &Panel::SetTabIndex)
      .OnClose(Close_RMBShop)
      .On(BuyGold_RMBShop, &Panel::BuyGold)
      .On(BuyGold10_RMBShop, &Panel::BuyGold10)
      .On(Buy_usegold_RMBShop, &Panel::Buy_usegold)
      .On(Buy_usegold10_RMBShop, &Panel::Buy_usegold10)
      .On(Buy_usesdiamond_RMBShop, &Panel::Buy_usediamond)
      .On(Buy_usegdiamond10_RMBShop, &Panel::Buy_usediamond10)
      .On(Dialog1_RMBShop, &Panel::SoldOut)
      .On(Dialog2_RMBShop, &Panel::SoldOut)
      .On(friend_food_RMBShop, onClickFriendFood)
      .On(diamond_food_RMBShop, onClickDiamondFood)
      .On(SpreadHelp_RMBShop, [] { UIHub::LoadUI(UIPanelType::SpreadDetail); })
      .OnSuccess(Events::ServerShopBuyDress, &Panel::InitCostumes)
      .OnSuccess(Events::ServerEquipDressWear, &Panel::InitCostumes)
      .OnSuccess(Events::ServerShopGoldExchange, &Panel::InitGold)
      .OnSuccess(Events::ServerShopOpenChest, &Panel::InitTeasure)
      .OnSuccess(Events::ServerShopBuy, &Panel::ShowHearts)
      // Hearts are a field of the player's record without a notice of their own.
      .Listen(Events::StorageMyCharacterInfoOther, &Panel::ShowHearts)
      .Listen(Events::StorageMyCharacterDailyInfo, &Panel::FollowTheDay);
}

}  // namespace tavu
