/*
 * Shows one item's name, icon, description and, on request, how many the player owns, in a dialog
 * that can be closed. OpenItemDetail parks the item id in TD::val and then loads the panel, whose
 * OnStart takes the id and fills the slots. There is no separate flag for the count: the key that
 * holds the id tells which form is wanted.
 */
#include "data/conditions/data_get_helper.h"
#include "data/conditions/message_ids.h"
#include "engine/core/text.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "ui/features/common/dialogs/dialogs.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/framework/panel.h"
#include "ui/framework/standard_dialogs.h"

namespace tavu {
namespace {

enum Event { Close2_ShowItemDetail = 1, Close1_ShowItemDetail = 2 };

constexpr std::string_view kCountedItemKey = "LookItemDetailWithOwnCount";

class UIBinderShowItemDetail : public ClosableBinder {
  enum Slot {
    Txt_Name = 1,
    Txt_Confirm = 2,
    Img_Frame = 3,
    Img_Icon = 4,
    Txt_DesTitle = 5,
    Txt_Des = 6,
    Img_Overlay = 7,
    Txt_Title = 8,
    Txt_Owned = 9
  };
  static constexpr MessageId kTitle{13040};
  static constexpr MessageId kOwned{10505};
  static constexpr int kFirstRecipe = 411011;
  static constexpr int kLastRecipe = 413077;

 public:
  void OnStart() override {
    // The plain key wins: the counted one is read only when the plain one is absent.
    const bool withCount = !TD::val.Contains(kItemDetailKey);
    const Ref<Item> item = ItemManager::CreateItem(TD::val.Take(withCount ? kCountedItemKey : kItemDetailKey));
    // An id that yields no item closes the dialog before any slot is filled.
    if (!item) return Close();

    onUpdateTxt(Txt_Title, kTitle);
    onUpdateTxt(Txt_Name, ColoredName(*item));
    onUpdateImg(Img_Frame, UIFeatureCommon::GetQualityImg(item->Quality.QualityType()));
    onUpdateImg(Img_Icon, item->IconName);
    onUpdateImg(Img_Overlay, item->IconOverlayName);
    onUpdateState_ShowOrHide(Img_Overlay, !item->IconOverlayName.empty());
    onUpdateTxt(Txt_DesTitle, Messages::kDescription);
    onUpdateTxt(Txt_Des, item->Description);
    onUpdateTxt(Txt_Owned, Replace(DataParserHelper::getMessage(kOwned), "%num%",
                                   ToText(DataGetHelper::GetConditionValue(item->Id))));
    onUpdateState_ShowOrHide(Txt_Owned, withCount);
    onUpdateTxt(Txt_Confirm, UIHub::ConfirmButton().at(UIEnum_CheckDlgBtnType::Confirm));
    // Comes last, since the slots above are filled from the item's fields.
    item->Recycle();
  }

 private:
  static std::string ColoredName(const Item& item) {
    std::string name = item.Name;
    // Both ends belong to the range. At ItemLevel 3, id 411011 gets "(3", the tier suffix and ")"
    // after its name; id 413078 keeps its plain name.
    if (item.Id >= kFirstRecipe && item.Id <= kLastRecipe) {
      name += fmt::format("({}{})", item.ItemLevel, DataParserHelper::getMessage(Messages::kTierSuffix));
    }
    return UIFeatureColor::Colored(name, UIFeatureCommon::GetQualityColor(item.Quality.QualityType()));
  }
};

}  // namespace

void UIFeatureCommon::OpenItemDetail(int itemId, bool withOwnCount) {
  // Must precede LoadUI, because the panel looks for the id as it starts.
  TD::val.Set(withOwnCount ? kCountedItemKey : kItemDetailKey, itemId);
  UIHub::LoadUI(UIPanelType::ShowItemDetail);
}

void RegisterShowItemDetail(UIHandler& handlers) {
  handlers.Panel<UIBinderShowItemDetail>(UIPanelType::ShowItemDetail)
      .OnClose(Close2_ShowItemDetail)
      .OnClose(Close1_ShowItemDetail);
}

}  // namespace tavu
