/*
 * Lets the player choose how many of one potion to drink and sends that number to the server. On
 * start the panel takes the potion's id from temp data, reads its rows and works out the largest
 * count allowed. The buttons and the slider both end in SetUseCount, which holds the count that
 * ToUse sends; the buttons go through Step, which moves the slider as well. The server's answer
 * arrives in a callback that tells what was drunk and closes the panel. With none held, the panel
 * offers the way to find the potion in place of the slider.
 */
#include "ui/features/character/shiyongyaoji.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/conditions/message_ids.h"
#include "data/prototype_storage.h"
#include "data/records/records.h"
#include "data/temp_data.h"
#include "engine/core/text.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/rules/character/potions.h"
#include "game/rules/common/colors.h"
#include "protocol/requests.h"
#include "ui/features/character/character_panels.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

/// How many of one potion to drink at once, up to what is held and what its limit leaves. Its + and - repeat while
/// held.
class UIBinderShiyongyaoji final : public ClosableBinder {
  enum Slot {
    Txt_Title = 1,
    Img_Frame = 2,
    Img_Icon = 3,
    Txt_Name = 4,
    Txt_Des = 5,
    Txt_Num = 6,
    Img_NumBg = 7,
    Txt_LeftUseTime = 8,
    Btn_Go = 9,
    Btn_Use = 10,
    Txt_NotEnough = 11,
    Img_SliderBg = 12,
    Slider_Use_Count = 13,
    Txt_UseTime = 14,
  };
  static constexpr MessageId kTitle{10579};
  static constexpr MessageId kNoneHeld{10580};
  static constexpr MessageId kUsesLeft{10581};
  static constexpr MessageId kToDrink{10582};
  static constexpr MessageId kWhereToFind{10583};
  static constexpr MessageId kDrank{10585};

 public:
  enum Event {
    Close_Shiyongyaoji = 1,
    Go_Shiyongyaoji = 2,
    Use_Shiyongyaoji = 3,
    OnSetSellCountMin_Shiyongyaoji = 4,
    OnSetSellCountMax_Shiyongyaoji = 5,
    AddNum_Shiyongyaoji = 6,
    ReduceSell_Shiyongyaoji = 7,
    SliderChanged_Shiyongyaoji = 8,
  };

  void OnStart() override {
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateName(Btn_Go, kWhereToFind);
    onUpdateName(Btn_Use, Messages::kUse);
    onUpdateTxt(Txt_NotEnough, kNoneHeld);
    // Without a waiting id the panel keeps the one it has, which is 0 if it was never given any.
    if (TD::val.Contains(kUsedPotionKey)) item_id_ = TD::val.Take(kUsedPotionKey);
    if (const Ref<item_config> row = PrototypeStorage::Instance().dict_item_config.Get(item_id_)) it_ = row;
    if (!it_) return;
    onUpdateImg(Img_Frame, UIFeatureCommon::GetQualityImg(it_->rare));
    onUpdateImg(Img_Icon, it_->icon);
    onUpdateTxt(Txt_Name, "<color=" + UIFeatureCommon::RGBToHexColor(UIFeatureCommon::GetQualityColor(it_->rare)) +
                              ">" + it_->name + " </color>");
    const int held = UIFeatureCommon::GetPotionHeldWithGuide(item_id_);
    onUpdateTxt(Txt_Num, held);
    UIFeatureCommon::ReSizeNumberBg(insID, Img_NumBg, held);
    const Ref<potion_config> potion = PrototypeStorage::Instance().dict_potion_config.Get(item_id_);
    if (!potion) return;
    onUpdateTxt(Txt_Des, UIFeatureCommon::GetPotionEffectText(*potion));
    // The uses left are the limit less those recorded as drunk: a limit of 10 with 4 drunk leaves
    // 6. A potion with no record keeps its full limit.
    leftCanUseTime_ = potion->limit_time;
    const std::vector<id_and_num> drunk = UIFeatureCommon::GetMyPotionType2id_and_num();
    if (const auto found = std::ranges::find(drunk, item_id_, &id_and_num::id); found != drunk.end()) {
      leftCanUseTime_ -= found->num;
    }
    onUpdateTxt(Txt_LeftUseTime, Replace(DataParserHelper::getMessage(kUsesLeft), "%num%", ToText(leftCanUseTime_)));
    // With nothing held there is no count to set, so the start ends here, after the description
    // and the uses left have been written.
    if (held < 1) {
      onUpdateState(Btn_Go, UIStateType::Show);
      onUpdateState(Img_SliderBg, UIStateType::Hide);
      return;
    }
    onUpdateState(Btn_Go, UIStateType::Hide);
    onUpdateState(Img_SliderBg, UIStateType::Show);
    // Both bounds apply: 6 uses left with 9 held allows 6, and 6 left with 3 held allows 3.
    maxCanUseTime_ = std::min(leftCanUseTime_, held);
    // A single use leaves nothing to choose: the slider stands full.
    onUpdateState(Slider_Use_Count, maxCanUseTime_ == 1 ? UIStateType::Disable : UIStateType::Enable);
    // A range of 1 to 1 would have no length, so a single use gets 0 to 1 and the value 1 sits at
    // the full end. In the other case the range starts at 1, which keeps 0 out of reach.
    onUpdateSliderMaxAndMinValue(Slider_Use_Count, maxCanUseTime_, maxCanUseTime_ == 1 ? 0 : 1);
    SetUseCount(1);
    onUpdateSlider(Slider_Use_Count, 1);
  }

  void OnSetUseCountMinButton() { Step(1); }
  void OnSetUseCountMaxButton() { Step(maxCanUseTime_); }

  // The button repeats while held, so the bound is tested on each call and the count stops at the
  // maximum.
  void DoAdd() {
    if (useCount_ < maxCanUseTime_) Step(useCount_ + 1);
  }

  void DoReduce() {
    if (useCount_ > 1) Step(useCount_ - 1);
  }

  // The slider gives fractions, and 3.8 counts as 3. The count is set without Step, so the slider
  // is not moved back to the whole number under the player's finger.
  void OnUseCountChange(float value) { SetUseCount(static_cast<int>(std::floor(value))); }

  void ToUse() {
    // The attributes are saved before the request goes out, because the callback shows how they
    // differ afterwards.
    UIFeatureCommon::SaveCharacterAttribute();
    const Handle<Module_Guide> guide = Module_Guide::Instance();
    // Read once, before the lesson moves on, so that the flag sent to the server and the lesson's
    // step rest on the same answer.
    const bool guiding = guide && guide->isPlaying();
    Protocol_character::UseItem(item_id_, useCount_, "", guiding ? 1 : 0);
    if (guiding) guide->GoNext("Shiyongyaoji", "Btn_Use1");
    ProtocolManager::SetHttpCallback([self = RefTo(this)] { self->UseItemCallBack(); });
  }

  // The panel of sources reads its item from temp data, so the item is stored before that panel is
  // loaded. If no item can be made from the id, nothing opens.
  void Go() {
    const Ref<Item> item = ItemManager::CreateItem(item_id_);
    if (!item) return;
    TD::obj.Set(kMaterialKey, item);
    UIHub::LoadUI(UIPanelType::EquipLevelupMeterial);
  }

 private:
  // The name is put in last, so a name that happened to hold "%num%" would stay as it is. Without
  // an item row the name is empty.
  void UseItemCallBack() {
    std::string words = Replace(DataParserHelper::getMessage(kDrank), "%num%", ToText(useCount_));
    UIHudText_ValsChangeTip::Instance().Show(Replace(words, "%name%", it_ ? it_->name : std::string()));
    UIFeatureCommon::ShowModifiedAttributePairStrings();
    Close();
  }

  void Step(int count) {
    SetUseCount(count);
    onUpdateSlider(Slider_Use_Count, static_cast<float>(count));
  }

  // Every change to the count passes here, which keeps the number sent and the number shown the
  // same. No bound is checked: callers pass a count already within range.
  void SetUseCount(int count) {
    useCount_ = count;
    onUpdateTxt(Txt_UseTime, Replace(DataParserHelper::getMessage(kToDrink), "%num%", ToText(count)));
  }

  int item_id_ = 0;
  Ref<item_config> it_;
  int useCount_ = 0;
  int leftCanUseTime_ = 0;
  int maxCanUseTime_ = 0;
};

}  // namespace

void RegisterShiyongyaoji(UIHandler& handlers) {
  using Panel = UIBinderShiyongyaoji;
  using enum Panel::Event;
  // The events named for selling set the count to drink: Min goes to 1 and Max to the largest
  // count allowed.
  handlers.Panel<Panel>(UIPanelType::Shiyongyaoji)
      .OnClose(Close_Shiyongyaoji)
      .On(Go_Shiyongyaoji, &Panel::Go)
      .On(Use_Shiyongyaoji, &Panel::ToUse)
      .On(OnSetSellCountMin_Shiyongyaoji, &Panel::OnSetUseCountMinButton)
      .On(OnSetSellCountMax_Shiyongyaoji, &Panel::OnSetUseCountMaxButton)
      .On(AddNum_Shiyongyaoji, &Panel::DoAdd)
      .On(ReduceSell_Shiyongyaoji, &Panel::DoReduce)
      .On(SliderChanged_Shiyongyaoji, &Panel::OnUseCountChange);
}

}  // namespace tavu
