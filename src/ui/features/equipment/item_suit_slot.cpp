// ItemSuitSlot, SelectSuit and ItemSuit: a suit part of the character, and the pieces that fit it.
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/rules/equipment/suits.h"
#include "protocol/requests.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/equipment/equipment_common.h"
#include "ui/features/equipment/equipment_panels.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

using namespace EquipmentScreens;

// Shows the character's suit parts and lets the player fill them. A tap on a part cell opens the
// worn piece's details, the window of fitting pieces, or the sources of the material when the
// player has no fitting piece. The part or piece concerned is handed to the next window through
// TD::val or TD::obj, set before that window is opened. Choosing a piece sends the request and
// closes the window at once, without waiting for the reply.
constexpr MessageId kChooseTitle{13029};
constexpr MessageId kWorn{10387};
/// What suit pieces are made of; its sources show where a player without pieces finds them.
constexpr int kSuitEssence = 320002;
// Suit levels count from 1 and are shown as a grade and a step from 0 to 9 within it.
constexpr int kStepsPerGrade = 10;

/// The frame of the piece's suit at the shared level; empty when the suit has no row there.
std::string FrameOf(const enchant_config& piece) {
  // The callers leave the frame image untouched when the result is empty.
  const Ref<suit_config> row = UIFeatureSuit::GetSuitConfig(piece.suitid, UIFeatureSuit::GetSuitLevel());
  return row ? UIFeatureSuit::GetSuitFrameByRare(row->rare) : std::string();
}

class UIBinderItemSuitSlot final : public ItemBinder<int> {
 public:
  enum Slot { Img_SlotFrame = 1, Img_AddIcon = 2, Img_SuitIconbg = 3, Img_SuitIcon = 4, Img_New = 5 };
  enum Event { Check_ItemSuitSlot = 1 };

  void Refresh() override {
    // Part 2 gives the key "91_2"; it is kept for OnEnd to remove.
    newkey_ = "91_" + ToText(data);
    UIFeatureNew::Instance().Add(newkey_, insID, Img_New);
    const Ref<item_info> worn = UIFeatureSuit::GetEquipedItemInfoByPartId(data);
    // An empty part shows the frame of rarity 0 and the add icon. Each path sets all three icon
    // states, since a reused cell may come from the other one.
    if (!worn) {
      onUpdateImg(Img_SlotFrame, UIFeatureSuit::GetSuitFrameByRare(0));
      onUpdateState(Img_AddIcon, UIStateType::Show);
      onUpdateState(Img_SuitIconbg, UIStateType::Hide);
      onUpdateState(Img_SuitIcon, UIStateType::Hide);
      return;
    }
    if (const Ref<enchant_config> piece = UIFeatureSuit::GetEnchantConfigByItemId(worn->item_id)) {
      if (const std::string frame = FrameOf(*piece); !frame.empty()) onUpdateImg(Img_SlotFrame, frame);
      if (const Ref<Item> item = ItemManager::CreateItem(worn->item_id)) {
        onUpdateImg(Img_SuitIconbg, item->IconName);
        if (!item->IconOverlayName.empty()) onUpdateImg(Img_SuitIcon, item->IconOverlayName);
        // The item is created just to read its icon names, so it is recycled after the last of
        // them has been used.
        item->Recycle();
      }
    }
    onUpdateState(Img_AddIcon, UIStateType::Hide);
    onUpdateState(Img_SuitIconbg, UIStateType::Show);
    onUpdateState(Img_SuitIcon, UIStateType::Show);
  }

  void OnEnd() override {
    if (!newkey_.empty()) UIFeatureNew::Instance().Remove(newkey_, insID, Img_New);
  }

  // Looks the worn piece up again at the tap instead of relying on what Refresh drew. A worn item
  // without an enchant row opens nothing.
  void DoClick() {
    if (const Ref<item_info> worn = UIFeatureSuit::GetEquipedItemInfoByPartId(data)) {
      const Ref<enchant_config> piece = UIFeatureSuit::GetEnchantConfigByItemId(worn->item_id);
      if (!piece) return;
      TD::val.Set(kSuitPieceKey, piece->enchant);
      UIFeatureCommon::OpenFeature(UIPanelType::EquipSuitDetail);
    } else if (UIFeatureSuit::GetSuitInfoByPart(data).empty()) {
      if (const Ref<Item> essence = ItemManager::CreateItem(kSuitEssence)) TD::obj.Set(kMaterialKey, essence);
      UIHub::LoadUI(UIPanelType::EquipLevelupMeterial);
    } else {
      TD::val.Set(kSuitPartKey, data);
      UIHub::LoadUI(UIPanelType::SelectSuit);
    }
  }

 private:
  std::string newkey_;
};

class UIBinderSelectSuit final : public ClosableBinder {
 public:
  enum Slot { Lst_Suits = 1, Txt_Title = 2 };
  enum Event { Close_SelectSuit = 1 };

  void OnStart() override {
    onUpdateTxt(Txt_Title, kChooseTitle);
    // Without the key part_ stays 0 and the list is asked for part 0.
    if (TD::val.Contains(kSuitPartKey)) part_ = TD::val.Take<int>(kSuitPartKey);
    onUpdateLst(Lst_Suits, UIFeatureSuit::GetSuitInfoByPart(part_));
  }

  void OnListInited(int objId) override {
    // The guide moves on once the list is set up and not in OnStart, so the cells it may point to
    // exist by then.
    if (objId == Lst_Suits) GuideNext("CharaMain", "Btn_Click");
  }

 private:
  int part_ = 0;
};

// One piece in the choice window; data->part is 0 while the piece is not worn, and that alone
// decides between the wear button and the worn label.
class UIBinderItemSuit final : public ItemBinder<Ref<item_info>> {
 public:
  enum Slot {
    Img_Frame = 1,
    Img_IconBg = 2,
    Img_Icon = 3,
    Txt_Name = 4,
    Txt_EffectTitle = 5,
    Txt_EffectLevel = 6,
    Img_AlreadyEquiped = 7,
    Txt_AlreadyEquiped = 8,
    Btn_Equip = 9,
  };
  enum Event { Equip_ItemSuit = 1 };

  void Refresh() override {
    if (!data) return;
    onUpdateName(Btn_Equip, Messages::kWear);
    onUpdateTxt(Txt_AlreadyEquiped, kWorn);
    onUpdateTxt(Txt_EffectTitle, Messages::kSuitBonus);
    if (const Ref<Item> item = ItemManager::CreateItem(data->item_id)) {
      onUpdateTxt(Txt_Name, item->Name);
      if (!item->IconOverlayName.empty()) onUpdateImg(Img_Icon, item->IconOverlayName);
      onUpdateImg(Img_IconBg, item->IconName);
      if (const Ref<enchant_config> piece = UIFeatureSuit::GetEnchantConfigByItemId(data->item_id)) {
        const int level = UIFeatureSuit::GetSuitLevel();
        // Level 1 gives grade 1 step 0, level 10 gives grade 1 step 9, and level 11 gives grade 2
        // step 0. For level 25 it is 24 / 10 + 1 = 3 and 24 % 10 = 4.
        onUpdateTxt(Txt_EffectLevel, Replace(Replace(DataParserHelper::getMessage(Messages::kSuitGrade), "%num1%",
                                                     ToText((level - 1) / kStepsPerGrade + 1)),
                                             "%num2%", ToText((level - 1) % kStepsPerGrade)));
        if (const std::string frame = FrameOf(*piece); !frame.empty()) onUpdateImg(Img_Frame, frame);
      }
      item->Recycle();
    }
    onUpdateState_ShowOrHide(Btn_Equip, data->part == 0);
    onUpdateState_ShowOrHide(Img_AlreadyEquiped, data->part != 0);
  }

  void DoEquip() {
    if (!data) return;
    // Saved before the request goes out, because the reply shows the attributes that have changed.
    UIFeatureCommon::SaveCharacterAttribute();
    // The part comes from the piece's enchant row, as data->part is 0 for a piece that can be put
    // on. Without a row no request is sent, but the window still closes.
    if (const Ref<enchant_config> piece = UIFeatureSuit::GetEnchantConfigByItemId(data->item_id)) {
      Protocol_character::EquipSlotUseEnchant(piece->part, data->item_id, 0);
    }
    UIHub::CloseUI(UIPanelType::SelectSuit);
    GuideNext("SelectSuit", "Btn_Equip");
  }
};

}  // namespace

void RegisterItemSuitSlot(UIHandler& handlers) {
  using Slot = UIBinderItemSuitSlot;
  // No reply is handled by these cells; the one to EquipSlotUseEnchant is listened for in
  // RegisterEquipment.
  handlers.Panel<Slot>(UIPanelType::ItemSuitSlot).On(Slot::Check_ItemSuitSlot, &Slot::DoClick);
  using Choice = UIBinderSelectSuit;
  handlers.Panel<Choice>(UIPanelType::SelectSuit).OnClose(Choice::Close_SelectSuit);
  using Piece = UIBinderItemSuit;
  handlers.Panel<Piece>(UIPanelType::ItemSuit).On(Piece::Equip_ItemSuit, &Piece::DoEquip);
}

}  // namespace tavu
