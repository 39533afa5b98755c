// EquipSuitDetail, ItemSuitEquip and CharaEquipMain: a suit piece with its suit, a piece of a suit worn or not, and
// the empty frame of the equipment class.
#include "data/conditions/message_ids.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/rules/equipment/suits.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/equipment/equipment_common.h"
#include "ui/features/equipment/equipment_panels.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

constexpr MessageId kTitle{13027};
constexpr MessageId kReplace{10352};
constexpr MessageId kLevelTitle{10354};
constexpr MessageId kPartsTitle{10356};
constexpr int kMeltingShopJump = 1;
// Has the same value as kSuitUpgrade in equipment_jumps.cpp, where tabs count from 0, so a change
// in the order of those tabs has to be made here too.
constexpr int kSuitLevelUpTab = 3;

// Opens in one of two modes, depending on which key in TD::val holds the piece: one for a piece in
// a slot, one for a piece in the bag. The mode decides the buttons; the rest is filled in the same
// way.
class UIBinderEquipSuitDetail final : public ClosableBinder {
 public:
  enum Slot {
    Img_SuitFrame = 1,
    Img_SuitBg = 2,
    Img_SuitIcon = 3,
    Txt_SuitName = 4,
    Txt_SuitLevelTitle = 5,
    Txt_SuitLevel = 6,
    Txt_SuitPartTitle = 7,
    Txt_SuitEffectTitle = 8,
    Lst_SuitParts = 9,
    Lst_Effects = 10,
    Btn_Replace = 11,
    Btn_LevelUp = 12,
    Btn_LevelUpMide = 13,
    Txt_Title = 14,
  };
  enum Event {
    Close_EquipSuitDetail = 1,
    Replace_EquipSuitDetail = 2,
    DoLevelUp_EquipSuitDetail = 3,
    DoLevelUp1_EquipSuitDetail = 4
  };

  void OnStart() override {
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateName(Btn_Replace, kReplace);
    onUpdateName(Btn_LevelUp, Messages::kSuitLevel);
    onUpdateName(Btn_LevelUpMide, Messages::kSuitLevel);
    onUpdateTxt(Txt_SuitLevelTitle, kLevelTitle);
    onUpdateTxt(Txt_SuitPartTitle, kPartsTitle);
    onUpdateTxt(Txt_SuitEffectTitle, Messages::kBonuses);
    // With neither key set, the panel keeps just its titles and button names.
    if (!TD::val.Contains(kSuitPieceKey) && !TD::val.Contains(kBagSuitPieceKey)) return;
    if (TD::val.Contains(kSuitPieceKey)) ShowMode(TD::val.Take<int>(kSuitPieceKey), true);
    // If both keys are present the bag's piece wins, as the second ShowMode overwrites the id and
    // the buttons.
    if (TD::val.Contains(kBagSuitPieceKey)) ShowMode(TD::val.Take<int>(kBagSuitPieceKey), false);
    // The item is created only to read its icons and name, and is recycled after the last read.
    if (const Ref<Item> item = ItemManager::CreateItem(enchant_id_)) {
      onUpdateImg(Img_SuitBg, item->IconName);
      if (!item->IconOverlayName.empty()) onUpdateImg(Img_SuitIcon, item->IconOverlayName);
      onUpdateTxt(Txt_SuitName, item->Name);
      item->Recycle();
    }
    const Ref<enchant_config> piece = UIFeatureSuit::GetEnchantConfigByItemId(enchant_id_);
    // Without a config row the suit isn't known, so the frame, the level and both lists are left
    // unset.
    if (!piece) return;
    // The level is asked for without naming a suit; the same number then selects the row, the
    // grade, the stars and the effects.
    const int level = UIFeatureSuit::GetSuitLevel();
    if (const Ref<suit_config> row = UIFeatureSuit::GetSuitConfig(piece->suitid, level)) {
      onUpdateImg(Img_SuitFrame, UIFeatureSuit::GetSuitFrameByRare(row->rare));
    }
    // Grade names lie at consecutive message ids from kGradeNames, so grade 2 reads the id two
    // above it. The grade's name fills %num1% and the star count %num2%.
    const std::string grade = DataParserHelper::getMessage(kGradeNames + UIFeatureSuit::GetSuitGradeByLevel(level));
    onUpdateTxt(Txt_SuitLevel, Replace(Replace(DataParserHelper::getMessage(Messages::kSuitGrade), "%num1%", grade),
                                       "%num2%", ToText(UIFeatureSuit::GetSuitStarByLevel(level))));
    onUpdateLst(Lst_Effects, UIFeatureSuit::GetSuitsEffectsBySuitIdAndLevel(piece->suitid, level));
    onUpdateLst(Lst_SuitParts, UIFeatureSuit::GetSuitsStatusBySuitId(piece->suitid));
  }

  // The part is stored before SelectSuit loads, so it is there when that panel starts. If the
  // piece has no row the panel still opens, with the key left as it was.
  void DoReplace() {
    if (const Ref<enchant_config> piece = UIFeatureSuit::GetEnchantConfigByItemId(enchant_id_)) {
      TD::val.Set(kSuitPartKey, piece->part);
    }
    UIHub::LoadUI(UIPanelType::SelectSuit);
    OnBtnClose();
  }

  void DoLevelUp() {
    // 0 makes the level page show the bonuses of the worn pieces rather than of this suit, and it
    // must be set before the jump.
    TD::val.Set(kSelectedSuitKey, 0);
    UIFeatureCommon::JumpTo(kMeltingShopJump, kSuitLevelUpTab, true);
    OnBtnClose();
  }

 private:
  // From a slot the replace and level buttons appear together; from the bag only Btn_LevelUpMide
  // does. Both level buttons end in DoLevelUp.
  void ShowMode(int piece, bool fromSlot) {
    enchant_id_ = piece;
    onUpdateState_ShowOrHide(Btn_LevelUp, fromSlot);
    onUpdateState_ShowOrHide(Btn_Replace, fromSlot);
    onUpdateState_ShowOrHide(Btn_LevelUpMide, !fromSlot);
  }

  int enchant_id_ = 0;
};

// One row of the parts list: the flag drives the mark and the string is shown as it comes.
class UIBinderItemSuitEquip final : public ItemBinder<std::pair<bool, std::string>> {
 public:
  enum Slot { Img_isOn = 1, Txt_nameAndSlot = 2 };

  void Refresh() override {
    onUpdateState(Img_isOn, data.first ? UIStateType::Show : UIStateType::Hide);
    onUpdateTxt(Txt_nameAndSlot, data.second);
  }
};

class UIBinderCharaEquipMain final : public ClosableBinder {
 public:
  enum Event { CloseCharaEquipMain = 1 };

  // Removes the key when the panel ends, so that its value doesn't carry over to a later opening.
  void OnEnd() override { TD::val.Remove("chara-equip-curcheckid"); }
};

}  // namespace

void RegisterEquipSuitDetail(UIHandler& handlers) {
  using Panel = UIBinderEquipSuitDetail;
  handlers.Panel<Panel>(UIPanelType::EquipSuitDetail)
      .OnClose(Panel::Close_EquipSuitDetail)
      .On(Panel::Replace_EquipSuitDetail, &Panel::DoReplace)
      .On(Panel::DoLevelUp_EquipSuitDetail, &Panel::DoLevelUp)
      .On(Panel::DoLevelUp1_EquipSuitDetail, &Panel::DoLevelUp);
  handlers.Panel<UIBinderItemSuitEquip>(UIPanelType::ItemSuitEquip);
  handlers.Panel<UIBinderCharaEquipMain>(UIPanelType::CharaEquipMain)
      .OnClose(UIBinderCharaEquipMain::CloseCharaEquipMain);
}

}  // namespace tavu
