/*
 * Lets the player choose how many pieces of a stack to sell and sends the sale. The item comes
 * from temp data under kPropsItemKey, the same entry the detail panel reads. The chosen count
 * lives in BagSale::sellCount rather than in the binder, so slider, buttons and request work on
 * one value, and the detail panel's sale tip reads it afterwards. Nothing closes on the press
 * itself; the server's success reply closes both panels.
 */
#include "data/conditions/message_ids.h"
#include "data/prototype_storage.h"
#include "data/temp_data.h"
#include "engine/core/text.h"
#include "game/actors/audio/audio_manager.h"
#include "game/player/items/item.h"
#include "game/rules/common/amount_text.h"
#include "game/rules/common/colors.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/bag/bag_panels.h"
#include "ui/features/bag/bag_requests.h"
#include "ui/features/common/cells/item_common_item.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

constexpr MessageId kTitle{13007};

// Outside the view-model, as two events share their names with the methods they call.
enum Event {
  ClickCloseSellInventoryProps = 1,
  OnSellButton_PropSell = 2,
  OnSetSellCountMinButton = 3,
  OnSetSellCountMaxButton = 4,
  SellSliderChanged = 5,
  AddNum_SellInventoryProps = 6,
  Reduce_SellInventoryProps = 7
};

/// How many pieces of a stack to sell, with its price and the total.
class UIBinderPropSell final : public ClosableBinder {
 public:
  // Widget numbers for the onUpdate calls; they are separate from the event numbers above, which
  // may have the same value.
  enum Slot {
    Img_Icon = 1,
    Img_Frame = 2,
    Txt_Name = 3,
    Txt_Des = 4,
    Txt_Count = 5,
    Txt_Price = 6,
    Txt_Total = 7,
    Sld_Count = 8,
    Obj_Counter = 9,
    Txt_SalePriceTitle = 10,
    Txt_PriceTitle = 11,
    Txt_CountTitle = 12,
    Txt_TotalTitle = 13,
    Btn_SellName = 14,
    Img_Overlay = 15,
    Txt_Title = 16,
  };

  void OnStart() override {
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateTxt(Txt_PriceTitle, Messages::kTotal);
    onUpdateTxt(Txt_SalePriceTitle, Messages::kEach);
    onUpdateName(Btn_SellName, Messages::kSell);
    onUpdateTxt(Txt_CountTitle, Messages::kHowMany);
    onUpdateTxt(Txt_TotalTitle, Messages::kHoldToCount);
    prop_ = TD::Object<Item>(kPropsItemKey);
    // Without an item only the fixed labels are filled and max_ stays 0.
    if (!prop_) return;
    onUpdateImg(Img_Frame, UIFeatureCommon::GetQualityImg(prop_->Quality.QualityType()));
    onUpdateColor(Txt_Name, UIFeatureCommon::GetQualityColor(prop_->Quality.QualityType()));
    onUpdateImg(Img_Icon, prop_->IconName);
    onUpdateState_ShowOrHide(Img_Overlay, !prop_->IconOverlayName.empty());
    if (!prop_->IconOverlayName.empty()) onUpdateImg(Img_Overlay, prop_->IconOverlayName);
    // A single piece leaves nothing to choose, so the counter is hidden.
    onUpdateState(Obj_Counter, prop_->Stack > 1 ? UIStateType::Show : UIStateType::Hide);
    onUpdateTxt(Txt_Name, prop_->Name);
    const Ref<item_config> row = PrototypeStorage::Instance().dict_item_config.Get(prop_->Id);
    onUpdateTxt(Txt_Des, row ? row->description : std::string());
    SetCount(1);
    // Stored for the sale tip, which multiplies it by the count once the reply arrives.
    BagSale::pricePerSell = prop_->ItemValue;
    onUpdateTxt(Txt_Price, BagSale::pricePerSell);
    SetTotal(prop_->ItemValue);
    // One sale can't exceed a full stack. With 150 held and a StackMax of 99 the most is 99, while
    // the count text still shows the held number, "99/150".
    max_ = std::min(prop_->Stack, prop_->StackMax);
    onUpdateSliderMaxAndMinValue(Sld_Count, max_, 1);
    SetCount(1);
    onUpdateSlider(Sld_Count, 0);
  }

  void OnSetSellCountMinButton() {
    SetCount(1);
    onUpdateSlider(Sld_Count, 0);
  }

  void OnSetSellCountMaxButton() {
    SetCount(max_);
    onUpdateSlider(Sld_Count, static_cast<float>(max_));
  }

  // Rounds down to whole pieces, then prices them: 4.6 at 25 each counts as 4 and totals 100.
  void OnSellCountChange(float value) {
    SetCount(static_cast<int>(std::floor(value)));
    SetTotal(BagSale::sellCount * PriceOf());
  }

  // A held + or - clicks again and again, each a step.
  void DoAdd() {
    // Stops at the limit, so repeated clicks from a held button can't push the count past max_.
    if (BagSale::sellCount >= max_) return;
    Step(BagSale::sellCount + 1);
  }

  void DoReduce() {
    // One piece is the least that can be sold.
    if (BagSale::sellCount <= 1) return;
    Step(BagSale::sellCount - 1);
  }

  void OnSellButton() {
    if (!prop_) return;
    // Sends the shared count as it stands, so anything that changes the choice has to go through
    // SetCount first.
    Protocol_character::ItemSell(prop_->Id, BagSale::sellCount);
    AudioManager::Instance().PlayUISESkipDefCheckSuccess(UISound::kConfirm, true);
  }

 private:
  // Zero without an item, so the totals can be computed before one is known.
  int PriceOf() const { return prop_ ? prop_->ItemValue : 0; }

  // Moves count, slider and total together; DoAdd and DoReduce have already checked the range.
  void Step(int count) {
    SetCount(count);
    onUpdateSlider(Sld_Count, static_cast<float>(count));
    SetTotal(count * PriceOf());
  }

  // Updates the shared count and its text, but not the total or the slider, which callers handle.
  void SetCount(int count) {
    BagSale::sellCount = count;
    onUpdateTxt(Txt_Count, ToText(count) + "/" + ToText(prop_ ? prop_->Stack : 0));
  }

  void SetTotal(int total) { onUpdateTxt(Txt_Total, UIFeatureCommon::GetAmountStyle(total)); }

  Ref<Item> prop_;
  // Upper end of the slider and of DoAdd, set once in OnStart.
  int max_ = 0;
};

}  // namespace

void RegisterPropSell(UIHandler& handlers) {
  using Panel = UIBinderPropSell;
  handlers.Panel<Panel>(UIPanelType::PropSell)
      .OnClose(ClickCloseSellInventoryProps)
      .On(OnSellButton_PropSell, &Panel::OnSellButton)
      .On(OnSetSellCountMinButton, &Panel::OnSetSellCountMinButton)
      .On(OnSetSellCountMaxButton, &Panel::OnSetSellCountMaxButton)
      .On(SellSliderChanged, &Panel::OnSellCountChange)
      .On(AddNum_SellInventoryProps, &Panel::DoAdd)
      .On(Reduce_SellInventoryProps, &Panel::DoReduce)
      .OnSuccess(Events::ServerItemSell, [] {
        // The detail panel underneath still shows the stack as it was before the sale, so it
        // closes along with this one.
        UIHub::CloseUI(UIPanelType::PropSell);
        UIHub::CloseUI(UIPanelType::DetailProp_Bag);
      });
}

}  // namespace tavu
