/*
 * Shows one non-equipment item and turns presses into server requests to sell it, use it or rename
 * the character. The item arrives through temp data under kPropsItemKey, so it has to be stored
 * there before the panel opens. OnStart hides both main areas and UpdatePropsDetail reveals the
 * one that fits: rename input, single item or multi-use with a count slider. Requests don't close
 * the panel; the success replies do. BagSale's count and price are shared with the sell panel and
 * must still describe the sale when its reply comes, because the sale tip is computed from them.
 */
#include "data/conditions/data_get_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "data/wire/item_ids.h"
#include "engine/core/text.h"
#include "game/actors/audio/audio_manager.h"
#include "game/player/items/item.h"
#include "game/rules/common/amount_text.h"
#include "game/rules/common/colors.h"
#include "game/rules/guild/guild_rules.h"
#include "net/protocol_manager.h"
#include "net/socket_manager.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/bag/bag_panels.h"
#include "ui/features/bag/bag_requests.h"
#include "ui/features/common/cells/item_common_item.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

// The one item type that gets a use button here; other types can at most be sold.
constexpr int kUsable = ENUM_ITEM_TYPE_CHEST;
// An item with this value has its price figure, coin and labels hidden. Zero is a different case:
// the figure stays and shows 0.
constexpr int kNoSale = -1;
// Inclusive id range of the items whose name carries their level.
constexpr int kFirstLevelled = 411011, kLastLevelled = 413077;
// Compared with CalWordsLength, not with the byte size of the string.
constexpr int kLongestName = UIFeatureCommon::LIMIT_VALID_INPUT;

constexpr MessageId kTitle{13005};
constexpr MessageId kFewest{9523};
constexpr MessageId kMost{9524};
constexpr MessageId kRenameTitle{10513};
constexpr MessageId kRenameText{10514};
constexpr MessageId kLevel{9512};
constexpr MessageId kRenamed{10515};
constexpr MessageId kSold{4355};

void Tip(const std::string& text) { UIHudText_ValsChangeTip::Instance().Show(text); }

/// What a press sounds like: taken and sent, or refused with a tip.
void Sound(bool taken) { AudioManager::Instance().PlayUISESkipDefCheckSuccess(UISound::kConfirm, taken); }

// The press ends here: it plays the refused sound and shows the reason, and sends nothing.
void Refuse(MessageId message) {
  Sound(false);
  Tip(DataParserHelper::getMessage(message));
}

/// One item of the bag that isn't equipment: what it is, and selling it, using it or, for the rename card, renaming.
class UIBinderDetailProp_Bag final : public ClosableBinder {
 public:
  // The numbers address widgets in the onUpdate calls, so a changed value writes to a different
  // widget.
  enum Slot {
    Txt_Name = 1,
    Txt_Des = 2,
    Txt_Count = 3,
    Txt_Price = 4,
    Btn_Use = 5,
    Obj_Hidden = 6,
    Btn_Sell = 7,
    Img_Icon = 8,
    Img_Frame = 9,
    Txt_PriceTitle = 10,
    Txt_EachTitle = 11,
    Txt_HeldTitle = 12,
    Btn_SellName = 13,
    Btn_Sell2Name = 14,
    Btn_UseName = 15,
    Btn_Use2Name = 16,
    Img_Overlay = 17,
    Txt_Title = 18,
    Con_Item = 19,
    Con_Rename = 20,
    Txt_RenameTitle = 21,
    Txt_RenameText = 22,
    Ipt_Name = 23,
    Txt_Placeholder = 24,
    Btn_Confirm = 25,
    Btn_Cancel = 26,
    Con_Single = 27,
    Con_Multi = 28,
    Txt_UseCount = 29,
    Txt_MultiEachTitle = 30,
    Sld_Count = 31,
    Btn_Fewest = 32,
    Btn_Most = 33,
    Btn_Use3Name = 34,
    Img_PriceCoin = 35,
  };
  // Buttons that do the same thing in different areas have their own events;
  // RegisterDetailProp_Bag maps them to shared handlers.
  enum Event {
    ClickCloseDetailProp_Bag = 1,
    Sell1_DetailProp_Bag = 2,
    Sell2_DetailProp_Bag = 3,
    ClickUseButton = 4,
    ClickUseButton2 = 5,
    DoReName_Bag = 6,
    ClickCancel_DetailProp_Bag = 7,
    GetName_Bag = 8,
    ClickUseButton3 = 9,
    ClickClose2_DetailProp_Bag = 10,
    ClickClose3_DetailProp_Bag = 11,
    OnSetSellCountMinButton_DetailProp_Bag = 12,
    OnSetSellCountMaxButton_DetailProp_Bag = 13,
    SellSliderChanged_DetailProp_Bag = 14,
  };

  void OnStart() override {
    onUpdateName(Btn_SellName, Messages::kSell);
    onUpdateName(Btn_Sell2Name, Messages::kSell);
    onUpdateName(Btn_UseName, Messages::kUse);
    onUpdateName(Btn_Use2Name, Messages::kUse);
    onUpdateName(Btn_Use3Name, Messages::kUse);
    onUpdateTxt(Txt_PriceTitle, Messages::kEach);
    onUpdateTxt(Txt_EachTitle, Messages::kTotal);
    onUpdateTxt(Txt_MultiEachTitle, Messages::kTotal);
    onUpdateTxt(Txt_HeldTitle, Messages::kPrice);
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateName(Btn_Confirm, Messages::kConfirm);
    onUpdateName(Btn_Cancel, Messages::kCancel);
    onUpdateName(Btn_Fewest, kFewest);
    onUpdateName(Btn_Most, kMost);
    // The use button and both areas start hidden, so UpdatePropsDetail must come after these
    // lines. Without an item it returns at once and neither area shows.
    onUpdateState(Btn_Use, UIStateType::Hide);
    onUpdateState_ShowOrHide(Con_Item, false);
    onUpdateState_ShowOrHide(Con_Rename, false);
    UseCount = 1;
    UpdatePropsDetail();
  }

  // Picks the layout from the item's id, its config row and its condition value, then fills the
  // texts that the single and multi-use layouts share.
  void UpdatePropsDetail() {
    prop = TD::Object<Item>(kPropsItemKey);
    if (!prop) return;
    // May be null for an id without a row. Such an item counts as not usable and gets an empty
    // description.
    chest = PrototypeStorage::Instance().dict_item_config.Get(prop->Id);
    // The rename card has a layout of its own and returns early, so the item area stays hidden and
    // none of the price or icon code below runs for it.
    if (prop->Id == kRenameCard) {
      onUpdateState_ShowOrHide(Con_Rename, true);
      onUpdateTxt(Txt_RenameTitle, kRenameTitle);
      onUpdateTxt(Txt_RenameText, kRenameText);
      onUpdateIptLimit(Ipt_Name, kLongestName);
      _charaName.clear();
      SetInput(_charaName);
      onUpdateTxt(Txt_Placeholder, Messages::kChooseName);
      return;
    }
    onUpdateState_ShowOrHide(Con_Item, true);
    onUpdateImg(Img_Frame, UIFeatureCommon::GetQualityImg(prop->Quality.QualityType()));
    const bool usable = chest && chest->item_type == kUsable;
    if (!usable) {
      ShowSingle();
      // Selling is offered only while temp data holds kCheckInventoryKey, and the next check
      // withdraws it again for items worth less than 1.
      onUpdateState(Btn_Sell, TD::val.Contains(kCheckInventoryKey) ? UIStateType::Show : UIStateType::Hide);
      if (prop->ItemValue < 1) {
        onUpdateState(Btn_Sell, UIStateType::Hide);
        onUpdateState(Txt_PriceTitle, UIStateType::Hide);
      }
    } else if (DataGetHelper::GetConditionValue(chest->id) == 1) {
      // A condition value of 1 means one use at a time, so there is no slider and UseCount keeps
      // the 1 from OnStart.
      ShowSingle();
      onUpdateState(Btn_Use, UIStateType::Show);
      onUpdateState(Btn_Sell, UIStateType::Hide);
    } else {
      // Any other condition value allows several uses in one request. With a stack of 20 the
      // slider runs from 1 to 20 and the count text starts as "1/20".
      onUpdateState(Con_Single, UIStateType::Hide);
      onUpdateState(Con_Multi, UIStateType::Show);
      onUpdateSliderMaxAndMinValue(Sld_Count, prop->Stack, 1);
      SetUseCount(1);
      onUpdateSlider(Sld_Count, 0);
    }
    onUpdateImg(Img_Icon, prop->IconName);
    // The overlay is hidden when the item has none, and its image is set only when there is a name
    // to load.
    onUpdateState_ShowOrHide(Img_Overlay, !prop->IconOverlayName.empty());
    if (!prop->IconOverlayName.empty()) onUpdateImg(Img_Overlay, prop->IconOverlayName);
    onUpdateColor(Txt_Name, UIFeatureCommon::GetQualityColor(prop->Quality.QualityType()));
    std::string name = prop->Name;
    // For an id such as 412000 the level text goes in brackets after the name, with "%num%"
    // replaced by ItemLevel. Ids outside the range keep the plain name.
    if (prop->Id >= kFirstLevelled && prop->Id <= kLastLevelled) {
      name += "(" + Replace(DataParserHelper::getMessage(kLevel), "%num%", ToText(prop->ItemLevel)) + ")";
    }
    onUpdateTxt(Txt_Name, name);
    onUpdateTxt(Txt_Des, chest ? chest->description : std::string());
    onUpdateTxt(Txt_Count, prop->Stack);
    // Without a price its figure and unit go with the label.
    onUpdateState_ShowOrHide(Txt_Price, prop->ItemValue != kNoSale);
    onUpdateState_ShowOrHide(Img_PriceCoin, prop->ItemValue != kNoSale);
    onUpdateState_ShowOrHide(Txt_HeldTitle, prop->ItemValue != kNoSale);
    if (prop->ItemValue == kNoSale) {
      onUpdateState_ShowOrHide(Txt_PriceTitle, false);
      onUpdateName(Btn_UseName, Messages::kUse);
    } else {
      onUpdateState_ShowOrHide(Txt_PriceTitle, true);
      onUpdateTxt(Txt_Price, prop->ItemValue);
    }
  }

  // Sends the current UseCount: 1 in the single layout, the slider's choice in the multi-use one.
  // The empty string is the place where DoReName passes a name.
  void OnUseButton() {
    if (!chest) return;
    Protocol_character::UseItem(chest->id, UseCount, "", 0);
    Sound(true);
  }

  void OnSellButton() {
    const Ref<Item> item = TD::Object<Item>(kPropsItemKey);
    if (!item) return;
    // The count may still hold a value from the multi-use slider or an earlier sale. Count and
    // price are both set before the request, as RepSellProps multiplies them.
    BagSale::sellCount = 1;
    BagSale::pricePerSell = item->ItemValue;
    // A larger stack needs a count first, so the sell panel takes over and sends the request
    // itself. Only a single piece is sold directly from here.
    if (item->Stack > 1) {
      UIHub::LoadUI(UIPanelType::PropSell);
      return;
    }
    Protocol_character::ItemSell(item->Id, 1);
    Sound(true);
  }

  void OnSetSellCountMinButton() {
    SetUseCount(1);
    onUpdateSlider(Sld_Count, 0);
  }

  void OnSetSellCountMaxButton() {
    if (!prop) return;
    SetUseCount(prop->Stack);
    onUpdateSlider(Sld_Count, static_cast<float>(prop->Stack));
  }

  // The slider reports a float and the count is whole, so 3.7 becomes 3.
  void OnSellCountChange(float value) { SetUseCount(static_cast<int>(std::floor(value))); }

  // While typing, text over the limit is thrown away and the input is set back to the last
  // accepted name.
  void OnNameInput(const std::string& text, bool ended) {
    if (ended) {
      _charaName = text;
    } else if (UIFeatureCommon::CalWordsLength(text) <= kLongestName) {
      _charaName = text;
    } else {
      SetInput(_charaName);
    }
  }

  void DoReName() {
    if (UIFeatureCommon::IsLegalWord(_charaName) || UIFeatureCommon::IsSensitiveWord(_charaName)) {
      return Refuse(Messages::kNameNotAllowed);
    }
    // A name needs at least one character and must not be just a number: "123" falls through to
    // the digits message, an empty one to the missing-name message.
    if (!_charaName.empty() && !UIFeatureGuild::IsNumber(_charaName)) {
      if (!chest) return;
      // Renaming is using the card: one piece, with the new name sent along in the same request.
      Protocol_character::UseItem(chest->id, 1, _charaName, 0);
      // The reply closes this panel before the callback runs, so the callback doesn't need it.
      ProtocolManager::SetHttpCallback(&UIBinderDetailProp_Bag::UseItemCallBack);
      Sound(true);
      return;
    }
    Refuse(_charaName.empty() ? Messages::kNameMissing : Messages::kNameOnlyDigits);
  }

  // Runs when the server confirms a sale, from here or from the sell panel. Three pieces at 20
  // each give a tip of 60. The broadcast then reaches ClosePropsDetailUI.
  void RepSellProps() {
    Tip(DataParserHelper::getMessage(kSold) + ToText(BagSale::sellCount * BagSale::pricePerSell));
    UINotifyMgr::Broadcast(Events::CloseUIPropsDetail);
  }

  void RepUseItem() { OnBtnClose(); }

  // Null until UpdatePropsDetail finds an item, hence the checks in the handlers.
  Ref<Item> prop;
  // The config row of whatever item is shown, not only of chests.
  Ref<item_config> chest;
  int UseCount = 1;
  // The last accepted input, and the text DoReName checks and sends.
  std::string _charaName;
  std::string namingIpt;

 private:
  /// Tells the chat room of the new name.
  static void UseItemCallBack() {
    Tip(DataParserHelper::getMessage(kRenamed));
    if (const Ref<character_info>& me = DataStorage::Instance().my_character_info) {
      SocketManager::Instance().Say(me->name, 0, "cmd_update_name", 0);
    }
    UIHub::CloseUI(UIPanelType::DetailProp_Bag);
  }

  // Single and multi-use areas exclude each other, so showing one always hides the other.
  void ShowSingle() {
    onUpdateState(Con_Single, UIStateType::Show);
    onUpdateState(Con_Multi, UIStateType::Hide);
    onUpdateState(Obj_Hidden, UIStateType::Hide);
  }

  /// The count of the multi-use area is also the sale's, which the sale tip reads.
  void _propsSellCount(int count) {
    BagSale::sellCount = count;
    onUpdateTxt(Txt_UseCount, ToText(count) + "/" + ToText(prop ? prop->Stack : 0));
  }

  // Keeps the displayed count and the count OnUseButton sends equal; set both through here.
  void SetUseCount(int count) {
    _propsSellCount(count);
    UseCount = count;
  }

  void SetInput(const std::string& text) {
    namingIpt = text;
    onUpdateIptInitStr(Ipt_Name, text);
  }
};

// Closes by panel type, so it needs no binder and can serve as a plain listener.
void ClosePropsDetailUI() { UIHub::CloseUI(UIPanelType::DetailProp_Bag); }

}  // namespace

void RegisterDetailProp_Bag(UIHandler& handlers) {
  using Panel = UIBinderDetailProp_Bag;
  using enum Panel::Event;
  handlers.Panel<Panel>(UIPanelType::DetailProp_Bag)
      .OnClose(ClickCloseDetailProp_Bag)
      .OnClose(ClickClose2_DetailProp_Bag)
      .OnClose(ClickClose3_DetailProp_Bag)
      .OnClose(ClickCancel_DetailProp_Bag)
      .On(Sell1_DetailProp_Bag, &Panel::OnSellButton)
      .On(Sell2_DetailProp_Bag, &Panel::OnSellButton)
      .On(ClickUseButton, &Panel::OnUseButton)
      .On(ClickUseButton2, &Panel::OnUseButton)
      .On(ClickUseButton3, &Panel::OnUseButton)
      .On(DoReName_Bag, &Panel::DoReName)
      .On(GetName_Bag, &Panel::OnNameInput)
      .On(OnSetSellCountMinButton_DetailProp_Bag, &Panel::OnSetSellCountMinButton)
      .On(OnSetSellCountMaxButton_DetailProp_Bag, &Panel::OnSetSellCountMaxButton)
      .On(SellSliderChanged_DetailProp_Bag, &Panel::OnSellCountChange)
      .Listen(Events::CloseUIPropsDetail, &ClosePropsDetailUI)
      .OnSuccess(Events::ServerItemSell, &Panel::RepSellProps)
      .OnSuccess(Events::ServerUseItem, &Panel::RepUseItem);
}

}  // namespace tavu
