// RMBShop2, the recharge panel: diamond packs as ItemGoodsDiamond, VIP privilege pages and the VIP subscriptions,
// bought with real money.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "engine/gui/layout.h"
#include "engine/gui/rect_transform.h"
#include "engine/platform/screen.h"
#include "engine/scene/world.h"
#include "game/account/nq_plugin.h"
#include "game/account/pay_manager.h"
#include "game/actors/audio/audio_manager.h"
#include "game/actors/effects/effect_spawner.h"
#include "game/events.h"
#include "game/player/items/item.h"
#include "game/rules/common/amount_text.h"
#include "game/rules/common/costs.h"
#include "game/rules/common/lookups.h"
#include "game/rules/common/time_text.h"
#include "game/rules/maze/plunder_rules.h"
#include "game/rules/shop/shop_rules.h"
#include "net/http_manager.h"
#include "net/platform_manager.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/cells/cells.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/shop/shop_common.h"
#include "ui/features/shop/shop_panels.h"
#include "ui/framework/panel.h"
#include "ui/framework/standard_dialogs.h"
#include "ui/modules/efx_particle.h"
#include "ui/modules/hud/vals_change_tip.h"
#include "ui/widgets/lists/list_base.h"
#include "ui/widgets/lists/list_room_note.h"
#include "ui/widgets/ui_adapt_screen.h"

namespace tavu {
namespace {

// Values of a product's type in the purchase table. They differ from the subscription ids below:
// the SVIP product has type 4 but subscription 2, so the two sets can't be exchanged.
constexpr int kPack = 1, kVip = 2, kSvip = 4;
constexpr int kSvipSubscription = 2, kVipSubscription = 1;
// Added to a level to get the message that names it: level 3 takes message 9372.
constexpr int kVipNames = 9369;
// The condition id for a required VIP level, which has a text of its own in BuyVipPrivilegeGift.
constexpr int kNeedsVip = 110;
constexpr MessageId kBought{4336}, kFirstBonus{4337}, kFirst{4491};
constexpr MessageId kTitle{10564}, kPacksTab{4484}, kVipTab{10489}, kSubscriptionsTab{4487};
constexpr MessageId kPerMonth{4498}, kTopVip{10502};
constexpr MessageId kVipCard{9001}, kSvipCard{9201}, kFirstVipGift{9004}, kSvipDays{9204}, kVipDays{4489};
constexpr MessageId kToNext{10497}, kNextLevel{10498}, kCurrentLevel{10499}, kPrivileges{10500}, kGift{10501};
constexpr MessageId kNoVipYet{209001}, kVipLadder{209008}, kBonusNote{209010};
constexpr MessageId kVipBoughtTitle{10019}, kVipBought{10020}, kSvipBought{3601};
// Passed as a plain number to choose the purchase dialog's layout, so the order of the names
// matters.
enum DialogMode { kDiamondLayout, kVipLayout, kSvipLayout };
// Where the diamonds start: the cell's centre from canvas units to screen points, in front of the UI.
constexpr float kFlyScaleDivisor = 1.78f, kFlyScaleHeight = 640, kFlyDepth = 12;

std::string WithNum(MessageId message, const std::string& num) {
  return Replace(DataParserHelper::getMessage(message), "%num%", num);
}
std::string VipName(int level) { return DataParserHelper::getMessage(MessageId{level + kVipNames}); }

// Shows a subscription purchase with a confirm button and nothing to follow it; the packs have
// their own call, with an action on confirm.
void ShowBought(MessageId text, DialogMode mode) {
  UIHub::LoadCheckDialog_Shop(DataParserHelper::getMessage(kVipBoughtTitle), DataParserHelper::getMessage(text), "",
                              mode,
                              {{UIEnum_CheckDlgBtnType::Confirm, DataParserHelper::getMessage(Messages::kConfirm)}});
}

/// The scene's diamond spawner, heard as it starts.
Handle<EffectSpawner> DiamondSpawner() {
  // Kept between calls to save the search. If the handle no longer holds, the scene is searched
  // again, and the start sound is set on what was found. The result may be null, so callers test
  // it.
  static Handle<EffectSpawner> spawner;
  if (spawner) return spawner;
  if (const Handle<SceneObject> object = World::Find("DiamondEffect")) spawner = object->GetComponent<EffectSpawner>();
  const Ref<sound_config> sound = PrototypeStorage::Instance().dict_sound_config.Get(UISound::kDiamondStart);
  if (spawner && sound) spawner->audioevent_start = sound->audio;
  return spawner;
}

/// A pack with its place in the list, which chooses its look.
struct DiamondPack {
  Ref<iap_product_config> item;
  int index = 0;
};

namespace cell {
enum Slot {
  Txt_Num = 1,
  Con_First = 2,
  Txt_Price = 3,
  Img_Icon = 8,
  Txt_FirstNum = 9,
  Txt_FirstNumMiddle = 10,
  Txt_FirstNumLow = 11,
  Txt_First = 12,
  Btn_Buy = 13,
};
enum Event { onBuyGoodsDiamondItem = 2 };
}  // namespace cell

// A cell for one diamond pack. A purchase can be confirmed in two ways: by the server's reply,
// matched through isbuy, or by the platform's notice, matched through the product id. Both end in
// BuySuccessRefreshUI.
class UIBinderItemGoodsDiamond final : public ItemBinder<DiamondPack> {
 public:
  void Refresh() override {
    _item = data.item;
    if (!_item) return;
    onUpdateTxt(cell::Txt_First, kFirst);
    onUpdateTxt(cell::Txt_Num, _item->num);
    onUpdateTxt(cell::Txt_Price, _item->price);
    onUpdateName(cell::Btn_Buy, Messages::kBuy);
    const int index = data.index;
    // Everything that a style could show is hidden first, because the cell may have held a pack
    // with another look. Then one style is chosen by place: the first three packs, the next three,
    // and the rest. At index 4 that means states 5 and 10, and the bonus goes into slot 10 as
    // well.
    for (const int state : {4, 5, 6, 7, 9, 10, 11}) onUpdateState(state, UIStateType::Hide);
    const std::initializer_list<int> style = index >= 6   ? std::initializer_list<int>{6, 11}
                                             : index >= 3 ? std::initializer_list<int>{5, 10}
                                                          : std::initializer_list<int>{4, 7, 9};
    for (const int state : style) onUpdateState(state, UIStateType::Show);
    // Remembered as it stood when the cell was drawn, because BuySuccessRefreshUI needs to know
    // whether the purchase just made was the first.
    isfirst = UIFeatureShop::isfirst(_item->id);
    if (isfirst) {
      // The bonus goes on the line of the row's look, the one that the style shows.
      onUpdateTxt(index >= 6   ? cell::Txt_FirstNumLow
                  : index >= 3 ? cell::Txt_FirstNumMiddle
                               : cell::Txt_FirstNum,
                  ToText(_item->first_time));
      onUpdateState(cell::Con_First, UIStateType::Show);
    } else {
      HideFirstMarks();
    }
    onUpdateImg(cell::Img_Icon, UIFeatureShop::GetDiamondIcon(index));
  }

  void onBuyItem() {
    if (!_item) return;
    // Set before paying, so that a reply finds the cell already waiting.
    isbuy = true;
    PayManager::Instance().Pay(_item->id);
  }

  /// Any reply ends the wait; only a granted one shows the purchase.
  void ReBuyDiamond(int error) {
    // The reply doesn't say which pack it is for, and all pack cells hear it. The flag singles out
    // the tapped one, and clearing it keeps a later reply from being taken for this purchase.
    if (!std::exchange(isbuy, false)) return;
    // A refusal says why itself; a purchase whose answer never came would otherwise say nothing.
    if (error == HttpManager::kTransportFailure) return ShowTip(Messages::kPurchaseFailed);
    if (error != 0) return;
    BuySuccessRefreshUI();
  }
  void ReBuyDiamond_ByPlatForm(int product) {
    // This notice needs no flag, as it names the product; cells with other packs ignore it.
    if (_item && _item->id == product) BuySuccessRefreshUI();
  }

  Ref<iap_product_config> _item;
  bool isfirst = false;
  bool isbuy = false;

 private:
  void HideFirstMarks() {
    for (const int line : {cell::Txt_FirstNum, cell::Txt_FirstNumMiddle, cell::Txt_FirstNumLow}) onUpdateTxt(line, "");
    for (const int state : {static_cast<int>(cell::Con_First), 9, 10, 11}) onUpdateState(state, UIStateType::Hide);
  }

  void BuySuccessRefreshUI() {
    // Adds up what the dialog shows. A pack of 300 with a first bonus of 300 and the rebate gives
    // 300 + 300 + 30 = 630.
    int total = _item->num;
    std::string bonus;
    if (isfirst) {
      total += _item->first_time;
      bonus = WithNum(kFirstBonus, ToText(_item->num));
      // Cleared so that a second purchase from the same cell counts no bonus.
      isfirst = false;
    }
    // The tenth is taken from the pack's own number, without the first bonus, and in whole
    // diamonds: 305 adds 30.
    if (_item->type == kPack && HasRebate()) total += _item->num / 10;
    HideFirstMarks();
    // The longer delay covers the time that the dialog is open; its button sets the short one just
    // before the diamonds fly.
    UIFeatureBag::CurrencyDelayRoll(200, CurrencyType::Diamond);
    UIHub::LoadCheckDialog_Shop(DataParserHelper::getMessage(kBought), ToText(total), bonus, kDiamondLayout,
                                {{UIEnum_CheckDlgBtnType::Confirm, DataParserHelper::getMessage(Messages::kConfirm)}},
                                [holder = Holder(), product = _item->id](UIEnum_CheckDlgBtnType) {
                                  UIFeatureBag::CurrencyDelayRoll(3, CurrencyType::Diamond);
                                  FlyDiamonds(holder, product);
                                });
  }

  /// The publisher's rebate adds a tenth to diamond packs.
  static bool HasRebate() {
    const PlatformManager& platform = PlatformManager::Instance();
    // The distribution is checked before the plugin is looked at, and a plugin of another kind
    // counts as no rebate.
    if (platform.DisType() != EDistributionType::Nq) return false;
    const Ref<NqPlugin> plugin = platform.CurrentPlugin().As<NqPlugin>();
    return plugin && plugin->IsRebate();
  }

  /// Diamonds fly from the cell to the bar, more for a bigger pack; the cell may have left the list meanwhile.
  static void FlyDiamonds(const Handle<UIHolder>& holder, int product) {
    const Handle<UIAdaptScreen> adapt = UIAdaptScreen::Instance();
    if (!holder || !adapt) return;
    const auto rect = holder->Object().GetComponent<gui::RectTransform>();
    if (!rect) return;
    const std::array<Vec3, 4> corners = rect->WorldCorners();
    // The middle between corners 1 and 2 gives x and that between corners 2 and 3 gives y, which
    // together make the cell's centre.
    const float x = (corners[1].x + corners[2].x) / 2;
    const float y = (corners[2].y + corners[3].y) / 2;
    // Follows the screen's height against the canvas's reference height. With a height of 1920 and
    // a reference of 1280 it is 1.5 / 1.78 * 640, about 539. The centre of the canvas, at 0, lands
    // in the middle of the screen.
    const float scale =
        static_cast<float>(screen::Height()) / adapt->referenceResolution.y / kFlyScaleDivisor * kFlyScaleHeight;
    const Vec3 point{scale * x + static_cast<float>(screen::Width()) / 2,
                     scale * y + static_cast<float>(screen::Height()) / 2, kFlyDepth};
    // The product's id goes along so that the spawner can suit the flight to the pack.
    if (const Handle<EffectSpawner> spawner = DiamondSpawner()) spawner->Spawn(point, product);
    if (const Handle<SceneObject> button = holder->GetObj(cell::Btn_Buy)) {
      if (const Handle<Efx_Particle> effect = button->GetComponent<Efx_Particle>()) effect->Play();
    }
  }
};

// Slots 49 to 88 are taken by kVipSteps below, so a new slot needs a number outside that range.
enum Slot {
  Lst_Currency = 1,
  Txt_Title = 2,
  Btn_Close = 3,
  Tabs_Shop = 4,
  Txt_PacksTab = 5,
  Txt_VipTab = 6,
  Txt_SubscriptionsTab = 7,
  Lst_Packs = 8,
  Con_Vip = 9,
  Txt_VipCard = 10,
  Txt_VipGift = 11,
  Txt_VipPrice = 12,
  Txt_VipDays = 13,
  Con_VipGift = 14,
  Con_VipCardBox = 15,
  Txt_PerMonth = 16,
  Txt_SvipCard = 17,
  Txt_SvipPrice = 18,
  Txt_Buy = 19,
  Txt_SvipDays = 20,
  Btn_BuySvip = 21,
  Txt_SvipBuy = 22,
  Con_Subscriptions = 23,
  Txt_ToNext = 24,
  Txt_NextLevel = 25,
  Txt_CurrentLevel = 26,
  Bar_Vip = 27,
  Txt_VipExp = 28,
  Txt_Gift = 29,
  Con_Discount = 30,
  Txt_Discount = 31,
  Txt_Privileges = 32,
  Txt_Description = 33,
  Lst_Gift = 34,
  Btn_Gift = 35,
  Txt_BuyCard = 36,
  Txt_GiftPrice = 37,
  Img_GiftCost = 38,
  Txt_GiftFullPrice = 39,
  Btn_Left = 40,
  Btn_Right = 41,
  Txt_TopVip = 42,
  Con_Packs = 43,
  Btn_BuyVip = 44,
  Con_SvipCardBox = 45,
  Con_Rest = 46,
  Txt_VipLadder = 48,
  /// That a pack's bonus comes once, in the room under the packs.
  Con_BonusNote = 89,
  Txt_BonusNote = 90,
};
/// A level's cell in the VIP ladder, the levels from 1 in order.
struct VipStep {
  int cell, label, need, mark;
};
// Four slots for each level, found at level - 1: level 3 uses 57 to 60. The array's length also
// sets how many level events are registered.
constexpr std::array<VipStep, 10> kVipSteps = {{{49, 50, 51, 52},
                                                {53, 54, 55, 56},
                                                {57, 58, 59, 60},
                                                {61, 62, 63, 64},
                                                {65, 66, 67, 68},
                                                {69, 70, 71, 72},
                                                {73, 74, 75, 76},
                                                {77, 78, 79, 80},
                                                {81, 82, 83, 84},
                                                {85, 86, 87, 88}}};
// The ladder needs a free run of numbers from its first event on: ten levels take 8 to 17, so a
// new event has to start at 18.
enum Event {
  Close_RMBShop2 = 1,
  SelectTab_RMBShop2 = 2,
  Buy_vip_RMBShop2 = 3,
  BuySVip_RMBShop2 = 4,
  ToLeft_RMBShop2 = 5,
  ToRight_RMBShop2 = 6,
  BuyVipGift_RMBShop2 = 7,
  // The ladder's levels, one event each from this one on.
  ShowVipLevel_RMBShop2 = 8,
};

/// The rows of packs that a phone's page shows; a taller screen's added height is shared among them.
constexpr int kPackRows = 2;

// The panel draws two independent parts. InitUI_Item handles the products, that is the packs and
// both subscriptions, and InitVIPPrivilege handles the page of the level in VipPrivilegeIndex. A
// purchase with money runs both again, while a gift bought in the game runs the second alone.
class UIBinderRMBShop2 final : public ClosableBinder, public ITabbedShop {
 public:
  void OnStart() override {
    onUpdateTxt(Txt_Title, kTitle);
    const std::vector<std::string> names = {DataParserHelper::getMessage(kPacksTab),
                                            DataParserHelper::getMessage(kVipTab),
                                            DataParserHelper::getMessage(kSubscriptionsTab)};
    onUpdateGroupNames(Tabs_Shop, names);
    onUpdateTxt(Txt_PacksTab, names[0]);
    onUpdateTxt(Txt_VipTab, names[1]);
    onUpdateTxt(Txt_SubscriptionsTab, names[2]);
    onUpdateName(Btn_Close, Messages::kBack);
    onUpdateTxt(Txt_PerMonth, kPerMonth);
    onUpdateTxt(Txt_Buy, Messages::kBuy);
    onUpdateName(Btn_Gift, Messages::kBuy);
    onUpdateName(Btn_BuyVip, Messages::kBuyGoods);
    onUpdateName(Btn_BuySvip, Messages::kBuyGoods);
    onUpdateTxt(Txt_BuyCard, Messages::kBuyGoods);
    onUpdateTxt(Txt_TopVip, kTopVip);
    InitUI_Item();
    onUpdateTxt(Txt_BonusNote, DataParserHelper::getMessage(kBonusNote));
    // Needed before InitVIPPrivilege, whose arrows depend on the highest level.
    MaxVipLevel = UIFeatureCommon::GetMaxVipLevel();
    // A player without a level starts on the page of level 1, as there is no page 0.
    VipPrivilegeIndex = std::max(1, Info().is_vip);
    InitVIPPrivilege();
    const bool withoutIap = PrototypeStorage::Instance().s_shop_setting->without_iap > 0;
    // An opener can ask for a tab through this key. Otherwise the packs come first, or the VIP
    // page when purchases with money are switched off.
    const int tab = TD::val.Take(kShopTabKey, withoutIap ? 1 : 0);
    onUpdateGroupIdx(Tabs_Shop, tab);
    SetTabIndex(tab);
    onUpdateLst(Lst_Currency, std::array{std::pair(CurrencyType::Gold, 0), std::pair(CurrencyType::Diamond, 0)});
    // Comes after SetTabIndex, which may just have shown one of the containers that are hidden
    // here.
    if (withoutIap) {
      for (const int slot : {Con_VipCardBox, Btn_BuySvip, Btn_BuyVip, Con_SvipCardBox, Con_Packs, Con_Subscriptions}) {
        onUpdateState(slot, UIStateType::Hide);
      }
      onUpdatePos(Con_Rest, {127, -89.4f});
    }
  }

  void OnUpdate() override { bonusNote_.PlaceUnderItems(*this, packs_); }

  // Forgets the tab, so that the next opening isn't taken for a tap on the tab already shown.
  void OnEnd() override { _tabIndex = -1; }

  void SetTabIndex(int index) override {
    // Choosing the current tab again changes nothing. Since _tabIndex is set before the group is
    // updated, a selection event raised by that update would also end here.
    if (index == _tabIndex) return;
    _tabIndex = index;
    onUpdateGroupIdx(Tabs_Shop, index);
    // In the order of the tab names given in OnStart. An index outside the three leaves all of
    // them hidden.
    constexpr int kContents[] = {Con_Packs, Con_Vip, Con_Subscriptions};
    for (const int slot : kContents) onUpdateState(slot, UIStateType::Hide);
    if (index >= 0 && index < std::ssize(kContents)) onUpdateState(kContents[index], UIStateType::Show);
  }

  void Buy_vip(bool is_svip) {
    // The first product of the kind is the one sold, and the same one whose price is shown. With
    // none in the table the tap does nothing.
    const std::vector<Ref<iap_product_config>>& list = is_svip ? listSVip : listVip;
    if (list.empty()) return;
    // Remembers which card was tapped until ReBuyVip reads it, because the reply doesn't name the
    // product. Both flags are written, so at most one is true.
    _issvip = is_svip;
    _isvip = !is_svip;
    PayManager::Instance().Pay(list.front()->id);
  }

  void ToLeft() {
    // This bound and the one in ToRight match the arrows that ShowArrows hides, so the page stays
    // between 1 and MaxVipLevel.
    if (VipPrivilegeIndex <= 1) return;
    --VipPrivilegeIndex;
    InitVIPPrivilege();
  }
  void ToRight() {
    if (VipPrivilegeIndex >= MaxVipLevel) return;
    ++VipPrivilegeIndex;
    InitVIPPrivilege();
  }
  void ShowVipLevel(int level) {
    // The ladder may have cells for levels past the highest one, and these taps are ignored, as is
    // a tap on the page already shown.
    if (level < 1 || level > MaxVipLevel || level == VipPrivilegeIndex) return;
    VipPrivilegeIndex = level;
    InitVIPPrivilege();
  }

  void BuyVipPrivilegeGift() {
    // The gift belongs to the page on show. The condition is checked before the price, so a player
    // below the level hears about the level and not about money.
    if (!shcf) return;
    if (!shcf->condition.empty() && !DataGetHelper::CheckConditionString(shcf->condition)) {
      const std::vector<condition> conditions = DataParserHelper::getConditionsFromString(shcf->condition);
      std::string tip;
      // When several conditions are set, the first one explains the refusal, even if another has
      // failed. A required VIP level has its own wording; others use the general description.
      if (!conditions.empty()) {
        tip =
            conditions.front().id == kNeedsVip
                ? DataParserHelper::getMessage(Messages::kNeedsVip) + ToText(conditions.front().value)
                : DataParserHelper::getConditionDescription(conditions.front(), DataParserHelper::ConditionText::Base);
      }
      return ShowTip(tip);
    }
    // Compares the balance with the discounted price. When the purchase succeeds, InitVIPPrivilege
    // runs again and the button is redrawn.
    if (DataGetHelper::GetConditionValue(VipCostId) >= VipCostNum) return Protocol_character::ShopBuy(shcf->id, 1);
    // A lack of gold or diamonds goes to the shared check; other currencies get a tip that names
    // them.
    if (VipCostId == ENUM_CONDITION_GOLD || VipCostId == ENUM_CONDITION_DIAMOND) {
      UIFeatureCommon::CheckCostMoneyEnough(VipCostId, VipCostNum, true);
      return;
    }
    ShowTip(UIFeatureCommon::GetItemName(VipCostId) + DataParserHelper::getMessage(Messages::kNotEnoughOf));
  }

  /// Any reply ends the wait; only a granted one shows the purchase. A refusal says why itself; one that never came
  /// would otherwise say nothing.
  void ReBuyVip(int error) {
    // Replies for packs arrive here too, with both flags false. The failure tip is then left to
    // the pack's cell, so that it isn't shown twice.
    const bool vip = std::exchange(_isvip, false), svip = std::exchange(_issvip, false);
    if (error == HttpManager::kTransportFailure && (vip || svip)) return ShowTip(Messages::kPurchaseFailed);
    if (error != 0) return;
    // Runs for a pack as well, since recharged diamonds also move the VIP points and may raise the
    // level. The page then jumps to the player's own level.
    InitUI_Item();
    VipPrivilegeIndex = std::max(1, Info().is_vip);
    InitVIPPrivilege();
    if (vip)
      ShowBought(kVipBought, kVipLayout);
    else if (svip)
      ShowBought(kSvipBought, kSvipLayout);
  }

  void ReFreshBuyVIPByPlatForm(int product) {
    // The platform names the product, so no flag is needed. Packs are turned away here and
    // answered by their cells.
    const bool vip = !listVip.empty() && listVip.front()->id == product;
    const bool svip = !listSVip.empty() && listSVip.front()->id == product;
    if (!vip && !svip) return;
    InitUI_Item();
    ShowBought(vip ? kVipBought : kSvipBought, vip ? kVipLayout : kSvipLayout);
  }

  void InitVIPPrivilege() {
    // These three come before the page's row is looked up, so the arrows, the progress and the
    // ladder are right even for a level without a row.
    ShowArrows();
    ShowProgress();
    ShowLadder();
    const Ref<vip_config> page = PrototypeStorage::Instance().dict_vip_config.Get(VipPrivilegeIndex);
    if (!page) return;
    onUpdateTxt(Txt_Privileges, WithNum(kPrivileges, VipName(VipPrivilegeIndex)));
    onUpdateTxt(Txt_Gift, WithNum(kGift, VipName(VipPrivilegeIndex)));
    onUpdateTxt(Txt_Description, page->description);
    // Kept for BuyVipPrivilegeGift, so that the tap buys the gift shown.
    shcf = UIFeatureCommon::GetVipShopConfigByVipLevel(VipPrivilegeIndex);
    if (!shcf) return;
    const bool discounted = shcf->discount < 1;
    if (discounted) onUpdateTxt(Txt_Discount, UIFeatureCommon::GetDiscountStr(shcf->discount * 10));
    onUpdateState_ShowOrHide(Con_Discount, discounted);
    onUpdateState_ShowOrHide(Txt_GiftFullPrice, discounted);
    const std::vector<id_and_num> costs = DataParserHelper::getIdAndNumsFromString(shcf->cost);
    if (!costs.empty()) {
      VipCostId = costs.front().id;
      // The price that the purchase is checked against. A cost of 300 at a discount of 0.5 gives
      // 150, shown beside the full 300, and the tag is handed 5.
      VipCostNum = static_cast<int>(shcf->discount * costs.front().num);
      onUpdateImg(Img_GiftCost, UIFeatureCommon::GetItemIcon(VipCostId));
      onUpdateTxt(Txt_GiftFullPrice, costs.front().num);
      onUpdateTxt(Txt_GiftPrice, ToText(shcf->discount * costs.front().num));
    }
    onUpdateLst(Lst_Gift, UIFeaturePlunder::GetItemsByIdAndNumString(shcf->item));
    // A gift already bought can't be bought again, so its button is disabled. The answer is asked
    // for on each redraw, as the pages share one button.
    onUpdateState(Btn_Gift, UIFeatureShop::CheckViPPrivilegeGiftHaveBoughtByShopConfigId(shcf->id)
                                ? UIStateType::Disable
                                : UIStateType::Enable);
  }

  int _tabIndex = -1;
  // The level whose page is shown, which needn't be the player's own; that one is Info().is_vip.
  int VipPrivilegeIndex = 1;
  int MaxVipLevel = 0;
  std::vector<Ref<iap_product_config>> listVip, listSVip;
  int VipCostId = 0, VipCostNum = 0;
  Ref<shop_config> shcf;
  bool _isvip = false, _issvip = false;
  // The row's height before any sharing, taken once; see ShareAddedHeight.
  std::optional<float> phoneRowHeight_;
  int packs_ = 0;
  ListRoomNote bonusNote_{Lst_Packs, Con_BonusNote};

 private:
  // Has no null check, so the character record must be there before this panel opens.
  static character_info& Info() { return *DataStorage::Instance().my_character_info; }

  void InitUI_Item() {
    std::vector<Ref<iap_product_config>> packs;
    listVip.clear();
    listSVip.clear();
    for (const Ref<iap_product_config>& product : PrototypeStorage::Instance().dict_iap_product_config) {
      // Putting each pack at the front reverses the table's order: rows A, B, C are listed as C,
      // B, A, and C gets index 0 and the first look. The subscriptions keep the table's order, and
      // so does the choice of their first product.
      if (product->type == kPack) packs.insert(packs.begin(), product);
      if (product->type == kVip) listVip.push_back(product);
      if (product->type == kSvip) listSVip.push_back(product);
    }
    std::vector<DiamondPack> cells;
    for (int index = 0; index < std::ssize(packs); ++index) cells.push_back({packs[index], index});
    // Done before the list is filled, so that the rows are laid out at their final height.
    ShareAddedHeight();
    packs_ = static_cast<int>(cells.size());
    onUpdateLst(Lst_Packs, cells);
    // Reads the prices from the two lists, so it has to follow the loop above.
    UpdateVipUI();
  }

  /// The packs' rows share what a taller screen adds to the page, so their cards grow rather than leave it bare under
  /// them.
  void ShareAddedHeight() {
    const Handle<ListBase> list = GetComponent<ListBase>(Lst_Packs);
    const Handle<SceneObject> box = GetObj(Con_Packs);
    const Handle<gui::RectTransform> rect = box ? box->GetComponent<gui::RectTransform>() : nullptr;
    if (!list || !rect) return;
    // InitUI_Item runs again after a purchase, when itemHeight may already include the shared
    // height. Starting from the first value keeps the rows from growing each time.
    if (!phoneRowHeight_) phoneRowHeight_ = list->itemHeight;
    if (*phoneRowHeight_ <= 0) return;
    // The growth is what the box has gained over its template's height.
    list->ShareAddedHeight(*phoneRowHeight_, gui::TemplateLayout::Growth(*rect).y, kPackRows);
  }

  void UpdateVipUI() {
    onUpdateTxt(Txt_VipCard, kVipCard);
    onUpdateTxt(Txt_SvipCard, kSvipCard);
    // Without a product the price is left blank.
    onUpdateTxt(Txt_VipPrice, listVip.empty() ? std::string() : listVip.front()->price);
    onUpdateTxt(Txt_SvipPrice, listSVip.empty() ? std::string() : listSVip.front()->price);
    // The first-purchase gift is advertised until the player's count of VIP purchases leaves 0.
    const bool firstVip = DataStorage::Instance().my_character_statistic_info->shop_vip_count == 0;
    onUpdateState_ShowOrHide(Con_VipGift, firstVip);
    onUpdateTxt(Txt_VipGift, firstVip ? DataParserHelper::getMessage(kFirstVipGift) : std::string());
    // Both lines are cleared and the button enabled before the loop, which touches a card only if
    // its subscription is still running. Otherwise an expired one would keep its old text.
    ShowLine(Txt_VipDays, std::string());
    ShowLine(Txt_SvipDays, std::string());
    onUpdateState(Btn_BuySvip, UIStateType::Enable);
    for (const Ref<subscription_info>& row : DataStorage::Instance().my_subscription_info_arr) {
      const TimeSpan left = UIFeatureCommon::GetLeftTime(DateTime::Parse(row->end_time).AddSeconds(-1));
      if (left.TotalDays() <= 0) continue;
      // A day that has begun counts as a whole one: 30 hours are 1.25 days and read 2. Expired
      // rows were skipped just above, so the figure is at least 1.
      const std::string days = ToText(static_cast<int>(std::ceil(left.TotalDays())));
      if (row->subscription_id == kSvipSubscription) {
        ShowLine(Txt_SvipDays, WithNum(kSvipDays, days));
        onUpdateTxt(Txt_SvipBuy, Messages::kBuyGoods);
        // While an SVIP subscription runs its button is disabled; a running VIP one only shows its
        // days and leaves its button alone.
        onUpdateState(Btn_BuySvip, UIStateType::Disable);
      } else if (row->subscription_id == kVipSubscription) {
        ShowLine(Txt_VipDays, WithNum(kVipDays, days));
      }
    }
  }

  /// A card's line with nothing to say takes no room.
  void ShowLine(int slot, const std::string& text) {
    onUpdateTxt(slot, text);
    onUpdateState_ShowOrHide(slot, !text.empty());
  }

  void ShowArrows() {
    // With fewer than two levels there is nowhere to turn to, so both arrows go.
    if (MaxVipLevel < 2) {
      onUpdateState(Btn_Left, UIStateType::Hide);
      onUpdateState(Btn_Right, UIStateType::Hide);
      return;
    }
    onUpdateState_ShowOrHide(Btn_Left, VipPrivilegeIndex >= 2);
    onUpdateState_ShowOrHide(Btn_Right, VipPrivilegeIndex < 2 || VipPrivilegeIndex < MaxVipLevel);
  }

  /// Each level by the diamonds recharged that reach it, a point each; the page shown is marked.
  void ShowLadder() {
    onUpdateTxt(Txt_VipLadder, kVipLadder);
    for (int level = 1; level <= std::ssize(kVipSteps); ++level) {
      const VipStep& step = kVipSteps[level - 1];
      const Ref<vip_config> config = PrototypeStorage::Instance().dict_vip_config.Get(level);
      // A level missing from the table has its cell hidden and its texts left alone. Levels past
      // the array's length have no cell.
      onUpdateState_ShowOrHide(step.cell, config != nullptr);
      if (!config) continue;
      onUpdateTxt(step.label, VipName(level));
      onUpdateTxt(step.need, UIFeatureCommon::GetAmountStyle(config->exp));
      onUpdateState_ShowOrHide(step.mark, level == VipPrivilegeIndex);
    }
  }

  void ShowProgress() {
    const auto& levels = PrototypeStorage::Instance().dict_vip_config;
    const character_info& me = Info();
    // Shared by a player with a level and one without. With 250 points and the next level at 600,
    // the message gets 350 / 10 = 35, the bar stands at 250 of 600, and the text reads 250/600.
    const auto toward = [&](const vip_config& next, const std::string& nextName) {
      // Counted in tens: the points are the diamonds bought, every pack and level a multiple of ten, and the
      // message writes the ten back.
      onUpdateTxt(Txt_ToNext, WithNum(kToNext, ToText((next.exp - me.vip_exp) / 10)));
      onUpdateTxt(Txt_NextLevel, WithNum(kNextLevel, nextName));
      onUpdateProgress(Bar_Vip, me.vip_exp, next.exp);
      onUpdateTxt(Txt_VipExp, ToText(me.vip_exp) + "/" + ToText(next.exp));
      // Shown explicitly, as the branch for the highest level hides them and the method runs again
      // on the same panel.
      for (const int slot : {Txt_ToNext, Txt_NextLevel, Bar_Vip}) onUpdateState(slot, UIStateType::Show);
      onUpdateState(Txt_TopVip, UIStateType::Hide);
    };
    if (me.is_vip > 0) {
      const Ref<vip_config> cur = levels.Get(me.is_vip);
      if (!cur) return;
      onUpdateTxt(Txt_CurrentLevel, WithNum(kCurrentLevel, VipName(cur->id)));
      // No row for the following level means that the player is at the top: the bar and its texts
      // make way for the line that says so.
      if (const Ref<vip_config> next = levels.Get(me.is_vip + 1)) return toward(*next, ToText(next->id));
      for (const int slot : {Txt_ToNext, Txt_NextLevel, Bar_Vip}) onUpdateState(slot, UIStateType::Hide);
      onUpdateTxt(Txt_VipExp, std::string());
      onUpdateState(Txt_TopVip, UIStateType::Show);
      return;
    }
    // Before the first recharge the player is at no level, and the next one is named by its number, as above.
    const Ref<vip_config> first = levels.Get(1);
    if (!first) return;
    onUpdateTxt(Txt_CurrentLevel, kNoVipYet);
    toward(*first, ToText(first->id));
  }
};

// Hears failures as well as successes, because ReBuyVip has to clear its waiting flags either way.
// The gift's callback below runs on success alone and just redraws the page.
void Refresh(UIBinderRMBShop2& panel, int error) { panel.ReBuyVip(error); }
void RefreshByPlatForm(UIBinderRMBShop2& panel, int product) { panel.ReFreshBuyVIPByPlatForm(product); }
void ShopBuyCallBack_RMBShop2(UIBinderRMBShop2& panel) { panel.InitVIPPrivilege(); }
void CompleteBuyIAP(UIBinderItemGoodsDiamond& cell, int error) { cell.ReBuyDiamond(error); }
void CompleteBuyDiamond_ByPlatForm(UIBinderItemGoodsDiamond& cell, int product) {
  cell.ReBuyDiamond_ByPlatForm(product);
}

}  // namespace

void RegisterRecharge(UIHandler& handlers) {
  using Panel = UIBinderRMBShop2;
  auto panel = handlers.Panel<Panel>(UIPanelType::RMBShop2);
  for (int level = 1; level <= std::ssize(kVipSteps); ++level) {
    // The level is bound to the event as an argument, so one method serves the whole ladder: event
    // 10 calls ShowVipLevel with 3.
    panel.On(ShowVipLevel_RMBShop2 + level - 1, &Panel::ShowVipLevel, level);
  }
  panel.OnClose(Close_RMBShop2)
      .On(SelectTab_RMBShop2, &Panel::SetTabIndex)
      .On(Buy_vip_RMBShop2, &Panel::Buy_vip, false)
      .On(BuySVip_RMBShop2, &Panel::Buy_vip, true)
      .On(ToLeft_RMBShop2, &Panel::ToLeft)
      .On(ToRight_RMBShop2, &Panel::ToRight)
      .On(BuyVipGift_RMBShop2, &Panel::BuyVipPrivilegeGift)
      .Listen(Events::ServerShopBuyIAP, Refresh)
      .Listen(Events::GamePlatformBuySuccess, RefreshByPlatForm)
      .OnSuccess(Events::ServerShopBuy, ShopBuyCallBack_RMBShop2);
  using Cell = UIBinderItemGoodsDiamond;
  // The cells use Listen for the server's reply, not OnSuccess, since a failed purchase must also
  // end the wait in ReBuyDiamond.
  handlers.Panel<Cell>(UIPanelType::ItemGoodsDiamond)
      .On(cell::onBuyGoodsDiamondItem, &Cell::onBuyItem)
      .Listen(Events::ServerShopBuyIAP, CompleteBuyIAP)
      .Listen(Events::GamePlatformBuySuccess, CompleteBuyDiamond_ByPlatForm);
}

}  // namespace tavu
