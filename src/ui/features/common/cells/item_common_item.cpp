/*
 * Fills an item cell from whatever entry it is given: an item, goods, purchase info, an item
 * record or a wing. OnStart lets Resolve sort the entry into members, then InitWing and ShowItem
 * write the widgets, with ShowItem going on to the equipment and jewel parts. Layouts may lack
 * some of the slots, so writes pass through helpers that skip an absent one. The click handlers
 * work on the same members and leave their choice under shared keys before they open a detail
 * panel.
 */
#include "ui/features/common/cells/item_common_item.h"

#include <algorithm>

#include "data/conditions/message_ids.h"
#include "data/prototype_storage.h"
#include "engine/core/text.h"
#include "game/character/entity_level.h"
#include "game/character/player.h"
#include "game/character/stats/stat_type_database.h"
#include "game/player/equipment/equipment_slot.h"
#include "game/player/items/inventory_manager.h"
#include "game/player/items/item_manager.h"
#include "game/player/items/shop.h"
#include "game/player/player_manager.h"
#include "game/rules/equipment/slots.h"
#include "game/rules/equipment/suits.h"
#include "game/rules/equipment/wings.h"
#include "shell/extensions.h"
#include "ui/events.h"
#include "ui/features/common/cells/cells.h"
#include "ui/features/common/helpers/buy_item_info.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/common/root/markers.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

using DataParserHelper::getMessage;
using UIFeatureCommon::OpenFeature;

enum Slot {
  Img_icon = 1,
  Txt_Name = 2,
  Img_Quality = 3,
  Txt_Misc = 4,
  Txt_NameNCount = 5,
  Con_Flag_Max = 6,
  Txt_equip_level = 7,
  Txt_equip_attribute = 8,
  Txt_equip_extrattribute = 9,
  Txt_equitment_type = 10,
  Txt_JewelType = 12,
  Txt_JewelAttribute = 13,
  Txt_equitment_Score = 14,
  Lst_ExtraAttribute = 15,
  Txt_EquipLv_Title = 16,
  Txt_EquipScore_Title = 17,
  Txt_ExtraAttribute_Title = 18,
  Txt_EquipBelongSlotName = 19,
  Txt_Desc = 20,
  Txt_StrengthenScore = 21,
  Lst_Jewels = 22,
  Tip_NoJewelTip = 23,
  Lst_SuitEquip = 24,
  Lst_SuitAttribute = 25,
  Txt_Count = 26,
  Img_CountBg = 27,
  Img_Jewel_S = 28,
  Txt_NameAndCountInActivity = 29,
  Txt_equip_attribute_Title = 30,
  Txt_EquipScoreStren_Title = 31,
  Txt_JewelAttr_Title = 32,
  Txt_initScore_Title = 33,
  Txt_Jewel_Type_Title = 34,
  Txt_Jewel_Effect_Title = 35,
  Img_Icon_Overlay = 36,
  Txt_equip_attribute_TitleAndValue = 37,
  Txt_JewelAttribute_DiffColor = 38,
  Txt_equip_attributeAll1 = 39,
  Txt_equip_attributeAll2 = 40,
  Txt_PlusAndCount = 41,
  Txt_SuitNameWithOutLevel = 42,
  Img_Equipped = 43,
  Txt_Equipped = 44,
  Img_Unlock = 45,
  Txt_Unlock = 46,
  Tog_Select = 47,
  Txt_Select_Name = 48,
  Img_Select_Mark = 49,
  Img_ElfNew = 50,
  Txt_JewelLevel = 51,
  Text_extra_StrongerTitle = 52,
  // Each of the two bonus blocks is followed by its title, its stat's name and its value.
  UI_ItemProp_StrongEffect1 = 53,
  // The first block takes 53 to 56 and this one 57 to 60. UpdateStar reaches the texts by adding
  // 1, 2 and 3 to the block's slot, so the numbers in between must stay free.
  UI_ItemProp_StrongEffect2 = 57,
  Lst_Star = 61,
  Img_StampQuality = 62,
  Img_StampQuality1 = 63,
  Fx_Stamp = 64,
  // A word in the extra attributes' place while the piece has none.
  Txt_NoExtraAttribute = 65,
};
enum Event {
  Btn_Operate = 1,
  Btn_OperateEquipedJewel = 2,
  Btn_DropItem = 4,
  Btn_JumpJewelInlay = 5,
  Btn_CheckRecipe4Make = 6,
  Btn_GoodsDetail = 7,
  Tog_wing = 8,
  Btn_ShowItemDetailWithOwn = 9,
};

constexpr MessageId kWorn{3085};
constexpr MessageId kNotOwned{4342};
constexpr MessageId kNoSocketOpen{4707};
constexpr MessageId kSocketsComeLater{4708};
constexpr MessageId kSlotBonuses{9262};
constexpr MessageId kLevelBonus{9263};
constexpr MessageId kStarBonus{9264};
constexpr MessageId kMainAttribute{10011};
// ShowItem writes these on every item cell, whatever the item's type; a further fixed title needs
// only a row here.
constexpr std::pair<Slot, MessageId> kTitles[] = {
    {Txt_EquipLv_Title, MessageId{4718}},        {Txt_EquipScore_Title, MessageId{4717}},
    {Txt_ExtraAttribute_Title, MessageId{4719}}, {Txt_EquipScoreStren_Title, MessageId{4721}},
    {Txt_JewelAttr_Title, MessageId{4720}},      {Txt_initScore_Title, MessageId{4722}},
    {Txt_Jewel_Type_Title, MessageId{4723}},     {Txt_Jewel_Effect_Title, MessageId{4724}},
};

constexpr int kFirstSuitPiece = 411011;
// Both ends of the range count as suit pieces.
constexpr int kLastSuitPiece = 413077;
// Only picks the hint for a piece without open sockets; it doesn't decide whether a socket is
// open.
constexpr int kSocketLevel = 30;
/// A wing's item has this id plus the wing's type.
constexpr int kWingItemBase = 2300000;

std::string StatName(ActorStatType type) { return ActorStatTypeDatabase::Instance().GetStatDisplayName(type); }

// Clears every open cell first, silently, and then selects the pressed one. The other order would
// clear the pressed cell again, and notifying on each step would broadcast once per cell instead
// of once per press.
void SelectWing(UIBinderItemCommonItem& pressed) {
  for (const auto& cell : UIHub::GetBinders<UIBinderItemCommonItem>(UIPanelType::ItemCommonItem))
    cell->OnToggleWing(false, false);
  pressed.OnToggleWing(true, true);
}

}  // namespace

// The value is worked out by the caller even if the slot is absent. That is why ShowEquipment
// tests GetObj itself before it asks for scores and attribute lists.
template <class Value>
void UIBinderItemCommonItem::SetText(int slot, const Value& value) {
  if (GetObj(slot)) onUpdateTxt(slot, value);
}

template <class Range>
void UIBinderItemCommonItem::SetList(int slot, const Range& values) {
  if (GetObj(slot)) onUpdateLst(slot, values);
}

void UIBinderItemCommonItem::SetImage(int slot, const std::string& sprite) {
  if (GetObj(slot)) onUpdateImg(slot, sprite);
}

void UIBinderItemCommonItem::SetVisible(int slot, bool visible) {
  if (GetObj(slot)) onUpdateState_ShowOrHide(slot, visible);
}

void UIBinderItemCommonItem::OnStart(const AnyValue& entry) {
  // Must precede InitWing, which overwrites the stored key; a marker left from an earlier entry
  // could then no longer be removed.
  RemoveWingMarker();
  Resolve(entry);
  if (wing_) InitWing();
  if (item_) ShowItem();
}

void UIBinderItemCommonItem::OnEnd() { RemoveWingMarker(); }

// Reassigns every member that it resolves, so nothing of an earlier entry stays behind when the
// cell is filled again. A kind that doesn't match leaves its member null, and the handlers test
// for that.
void UIBinderItemCommonItem::Resolve(const AnyValue& entry) {
  equipSlot_ = nullptr;
  wing_ = entry.Object<wing_config>();
  info_ = entry.Object<BuyItemInfo>();
  // The kinds nest: purchase info leads to its goods, and goods lead to their item. An entry given
  // as purchase info therefore fills all three members, a plain item only the last.
  goods_ = info_ ? info_->goods : entry.Object<Goods>();
  item_ = goods_ ? goods_->item : entry.Object<Item>();
  if (const Ref<item_info> record = entry.Object<item_info>()) {
    // Prefers the item in the inventory, found by the record's own id. If there is none, a new one
    // is made from item_id, which names the kind of item rather than the single piece.
    item_ = InventoryManager::Instance().GetItem(record->id);
    if (!item_) item_ = ItemManager::CreateItem(record->item_id);
  }
}

// The general texts come first, because the equipment part replaces some of them, such as
// Txt_Misc, Txt_NameNCount and, for a strengthened piece, Txt_Name.
void UIBinderItemCommonItem::ShowItem() {
  for (const auto& [slot, title] : kTitles) SetText(slot, title);
  // Off and on restarts the effect.
  SetVisible(Fx_Stamp, false);
  SetVisible(Fx_Stamp, true);
  SetImage(Img_icon, item_->IconName);
  SetImage(Img_Icon_Overlay, item_->IconOverlayName);
  SetVisible(Img_Icon_Overlay, !item_->IconOverlayName.empty());

  if (item_->Id >= kFirstSuitPiece && item_->Id <= kLastSuitPiece) {
    // A suit piece called Helm at level 3 reads "Helm(3" plus the tier suffix and ")"; the bare
    // name goes to its own slot.
    SetText(Txt_Name, fmt::format("{}({}{})", item_->Name, item_->ItemLevel, getMessage(Messages::kTierSuffix)));
    SetText(Txt_SuitNameWithOutLevel, item_->Name);
  } else {
    SetText(Txt_Name, item_->Name);
  }
  ShowCounts();
  ShowQuality();
  SetText(Txt_equip_level, item_->ItemLevel);
  SetText(Txt_equip_extrattribute, item_->Description);
  SetText(Txt_equitment_type, EnumName(item_->Type));
  if (const auto row = PrototypeStorage::Instance().dict_item_config.Get(item_->Id))
    SetText(Txt_Desc, row->description);

  if (const Ref<Equipment> equipment = item_.As<Equipment>()) ShowEquipment(equipment);
  if (const Ref<Jewel> jewel = item_.As<Jewel>()) ShowJewel(*jewel);
}

void UIBinderItemCommonItem::ShowCounts() {
  const std::string times = getMessage(Messages::kTimes);
  const std::string amount = UIFeatureCommon::GetAmountStyle(item_->Stack);
  SetText(Txt_NameNCount, fmt::format("{}\n{}<i><color=#FFEE00FF>{}</color></i>", item_->Name, times, amount));
  SetText(Txt_NameAndCountInActivity, fmt::format("{}{}<color=#C64227FF>{}</color>", item_->Name, times, amount));
  SetText(Txt_Count, amount);
  SetText(Txt_PlusAndCount, times + amount);
  // The plus sign appears only above the limit: with a StackMax of 99, a stack of 99 has none and
  // a stack of 100 has one.
  SetText(Txt_Misc, fmt::format(" {}{}{}", times, Extensions::UIStackMax(item_->Stack),
                                item_->Stack > item_->StackMax ? "+" : ""));
  if (GetObj(Img_CountBg)) UIFeatureCommon::ReSizeNumberBg(insID, Img_CountBg, item_->Stack);
}

void UIBinderItemCommonItem::ShowQuality() {
  const ItemQualityType quality = item_->Quality.QualityType();
  SetImage(Img_Quality, UIFeatureCommon::GetQualityImg(quality));
  if (GetObj(Txt_Name)) onUpdateColor(Txt_Name, UIFeatureCommon::GetQualityColor(quality));
  SetImage(Img_StampQuality, UIFeatureCommon::GetStampQualityImg(quality));
  // The second stamp exists from Purple up. The image is asked for under the same condition, so
  // the two thresholds must change together.
  SetVisible(Img_StampQuality1, quality >= ItemQualityType::Purple);
  if (quality >= ItemQualityType::Purple) SetImage(Img_StampQuality1, UIFeatureCommon::GetStampQualityImg1(quality));
}

// Works in two stages. What the piece itself has is written for any equipment; what its slot adds,
// such as levels, jewels, suit and stars, follows only if a slot holds this piece.
void UIBinderItemCommonItem::ShowEquipment(const Ref<Equipment>& equipment) {
  SetText(Txt_Misc, getMessage(Messages::kLevel) + ToText(equipment->ItemLevel));
  SetVisible(Con_Flag_Max, false);
  SetText(Txt_NameNCount, fmt::format("{}\n{}{}", equipment->Name, getMessage(Messages::kTimes), equipment->Stack));
  if (GetObj(Txt_equitment_Score)) onUpdateTxt(Txt_equitment_Score, equipment->Score());
  if (GetObj(Lst_ExtraAttribute)) onUpdateLst(Lst_ExtraAttribute, equipment->ExtraAttributeString());
  if (GetObj(Txt_NoExtraAttribute)) {
    SetVisible(Txt_NoExtraAttribute, equipment->ExtraAttributeString().empty());
    SetText(Txt_NoExtraAttribute, Messages::kNoBonusStats);
  }

  const std::string name = equipment->MainAttribute().DisplayName();
  const float value = equipment->MainAttribute().StatValue();
  SetText(Txt_equip_attribute, ToText(value));
  SetText(Txt_equip_attribute_Title, name + ":");
  SetText(Txt_equip_attribute_TitleAndValue,
          Replace(Replace(getMessage(kMainAttribute), "%name%", name), "%value%", ToText(value)));
  // The bonus is looked up only if one of the two texts exists. A value of 100 with a bonus of 25
  // gives "100+25" in the first and "125" in the second.
  if (GetObj(Txt_equip_attributeAll1) || GetObj(Txt_equip_attributeAll2)) {
    const int bonus = UIFeatureChara_Equip::GetMyEquipSlotLevelUpScoreAndLevelSectionUpScore(equipment->Slot);
    SetText(Txt_equip_attributeAll1, ToText(value) + "+" + ToText(bonus));
    SetText(Txt_equip_attributeAll2, ToText(value + static_cast<float>(bonus)));
  }
  SetText(Txt_EquipBelongSlotName, UIFeatureChara_Equip::GetEquipSlotName(equipment->Slot));
  // Written before the early return, so a piece that is in no slot shows 0 instead of a score left
  // from before.
  SetText(Txt_StrengthenScore, 0);

  equipSlot_ = UIFeatureChara_Equip::GetBelongEquipSlot(equipment);
  if (!equipSlot_) return;
  // Replaces the name from ShowItem, with no space after the number: level 5 gives "+5" directly
  // followed by the name.
  if (equipSlot_->Level() > 0) SetText(Txt_Name, "+" + ToText(equipSlot_->Level()) + equipment->Name);
  SetText(Txt_StrengthenScore, equipSlot_->SlotScore());
  // This and the next two calls read equipSlot_, so they have to stay below the null check.
  UpdateJewels();
  UpdateSuitEquips(equipSlot_->SlotType);
  SetText(Text_extra_StrongerTitle, kSlotBonuses);
  UpdateStar();
}

// Shows only the first stat whose modifier isn't zero, once plain and once with a coloured value.
// If there is none, both strings stay empty and clear the texts.
void UIBinderItemCommonItem::ShowJewel(Jewel& jewel) {
  SetText(Txt_JewelType, StatName(jewel.StatType));
  SetText(Txt_JewelLevel, getMessage(Messages::kLevel) + ToText(jewel.JewelLevel));
  SetImage(Img_Jewel_S, UIFeatureBag::GetJewelImg_S(jewel));

  std::string plain, colored;
  for (const auto& [type, stat] : jewel.Stats().StatsList()) {
    if (stat->StatModifierValue() == 0) continue;
    const std::string value = ToText(stat->StatModifierValue());
    plain = stat->DisplayName() + " +" + value;
    colored = fmt::format("{} <color=#c43d22ff>+{}</color>", stat->DisplayName(), value);
    break;
  }
  SetText(Txt_JewelAttribute, plain);
  SetText(Txt_JewelAttribute_DiffColor, colored);
}

// Needs equipSlot_ to be set. The hint is made visible or hidden each time, but its text is
// written only when no socket is open.
void UIBinderItemCommonItem::UpdateJewels() {
  SetList(Lst_Jewels, UIFeatureChara_Equip::GetSlotsForInlay(equipSlot_->SlotType, false));
  const bool noSocket = UIFeatureChara_Equip::GetOpenedJewelSlots(equipSlot_->SlotType).empty();
  SetVisible(Tip_NoJewelTip, noSocket);
  if (!noSocket) return;
  SetText(Tip_NoJewelTip,
          PlayerManager::LocalPlayer()->Level().Level() >= kSocketLevel ? kNoSocketOpen : kSocketsComeLater);
}

void UIBinderItemCommonItem::UpdateSuitEquips(EquipmentSlotType slotType) {
  const int suit = UIFeatureChara_Equip::GetEquipSlotSuitid(slotType);
  // -1 means that the slot belongs to no suit, and both suit lists are left alone.
  if (suit == -1) return;
  SetList(Lst_SuitEquip, UIFeatureSuit::GetEquipedSuitsStatusBySuitId(suit));
  if (const auto row = UIFeatureSuit::GetSuitConfig(suit, UIFeatureSuit::GetSuitLevel())) {
    SetList(Lst_SuitAttribute, UIFeatureSuit::GetCurSuitAttrs(row));
  }
}

// Runs while the cell is being filled and again after a successful star upgrade. That event can
// reach cells that show a jewel, a wing or a piece in no slot, hence the check at the top.
void UIBinderItemCommonItem::UpdateStar() {
  if (!equipSlot_ || !equipSlot_->equipment()) return;
  // Both blocks are hidden first, since how many are shown depends on level and star, and a block
  // from the last run could otherwise remain.
  SetVisible(UI_ItemProp_StrongEffect1, false);
  SetVisible(UI_ItemProp_StrongEffect2, false);
  const EquipmentSlotType type = equipSlot_->SlotType;
  const int star = UIFeatureChara_Equip::GetEquipInnerStar(type);
  const auto config = UIFeatureChara_Equip::GetEquipSlotStarUpConfigByInnerStar(star);
  SetVisible(Lst_Star, static_cast<bool>(config));
  // Only the length of the list matters: a big_star of 3 gives three equal entries. A negative
  // number is raised to 0, as it would otherwise turn into a huge size.
  if (config) SetList(Lst_Star, std::vector(std::max(config->big_star, 0), 1));

  const auto showBlock = [this](int block, MessageId title, const std::string& stat, const std::string& value) {
    SetVisible(block, true);
    SetText(block + 1, title);
    SetText(block + 2, stat);
    SetText(block + 3, value);
  };
  const bool levelled = equipSlot_->Level() >= 1;
  if (levelled && GetObj(UI_ItemProp_StrongEffect1)) {
    // The stat that the slot's levels raise, which need not be the piece's own main one.
    showBlock(UI_ItemProp_StrongEffect1, kLevelBonus, StatName(equipSlot_->StatType) + ":",
              "+" + ToText(UIFeatureChara_Equip::GetMyEquipSlotLevelUpScoreAndLevelSectionUpScore(type)));
  }
  if (star < 1 || !config) return;
  // The star bonus moves up if there is no level bonus. Level 0 with star 2 uses the first block;
  // level 5 with star 2 puts the level in the first and the star in the second.
  const Slot block = levelled ? UI_ItemProp_StrongEffect2 : UI_ItemProp_StrongEffect1;
  const auto& bonuses =
      DataParserHelper::getIdAndNumsFromString(UIFeatureChara_Equip::GetEquipSlotStarEffect(*config, type));
  // With no bonus to read, the title still appears, and the empty strings wipe what the other two
  // texts held.
  if (bonuses.empty()) return showBlock(block, kStarBonus, "", "");
  const std::string stat = StatName(static_cast<ActorStatType>(bonuses.front().id));
  // Only the first bonus of the list is shown. The colon is added when the level block stands
  // above, whose stat name has one too.
  showBlock(block, kStarBonus, levelled ? stat + ":" : stat, "+" + ToText(bonuses.front().num));
}

// A cell with a wing has no item_ unless the entry supplies one, so this fills the name and icon
// that ShowItem would otherwise write.
void UIBinderItemCommonItem::InitWing() {
  const int type = wing_->type;
  SetVisible(Img_Unlock, !UIFeatureChara_Equip::IsWingGot(type));
  SetVisible(Img_Equipped, type == UIFeatureChara_Equip::GetEquippedWingType());
  SetText(Txt_Unlock, kNotOwned);
  SetText(Txt_Equipped, kWorn);
  SetText(Txt_Select_Name, wing_->name);
  SetText(Txt_NameNCount, wing_->name);
  if (GetObj(Img_ElfNew)) {
    // The key is kept because RemoveWingMarker has to pass the same one, at a time when wing_ may
    // already be another.
    elfNewkey_ = UIFeatureNew::WingKey(type);
    UIFeatureNew::Instance().Add(elfNewkey_, insID, Img_ElfNew);
  }
  // A wing of type 5 takes its icon from item 2300005. Without such a row the images stay as they
  // are.
  if (const auto row = PrototypeStorage::Instance().dict_item_config.Get(kWingItemBase + type)) {
    SetImage(Img_icon, row->icon);
    SetImage(Img_Select_Mark, row->icon);
  }
  // Restores the current selection without a broadcast, so that filling the cells isn't taken for
  // a choice by the player.
  OnToggleWing(type == UIFeatureChara_Equip::currSelectWingsType, false);
}

void UIBinderItemCommonItem::RemoveWingMarker() {
  // Taking the key also empties it, so a second call does nothing. Both OnStart and OnEnd can
  // therefore call this freely.
  if (!elfNewkey_.empty()) UIFeatureNew::Instance().Remove(std::exchange(elfNewkey_, {}), insID, Img_ElfNew);
}

// Swaps the plain icon for the selected look, so that one of the two is visible at a time.
// SelectWing calls this on all open item cells, and those without a wing must ignore it.
void UIBinderItemCommonItem::OnToggleWing(bool isSelect, bool notify) {
  if (!wing_) return;
  SetVisible(Tog_Select, isSelect);
  SetVisible(Img_icon, !isSelect);
  if (notify) NotifyMgr::Broadcast(Events::UiSelectWingsType, wing_->type);
}

void UIBinderItemCommonItem::ShowItemDetail() {
  if (!item_) return;
  if (item_->Type == ItemType::Jewel) {
    // In each branch the key is set before OpenFeature, so that the item is in place when the
    // panel starts.
    TD::obj.Set(kSelectedJewelKey, item_);
    OpenFeature(UIPanelType::DetailJewel_Bag);
  } else if (item_->Type == ItemType::Equipment) {
    TD::val.Set(kDropDetailKey, 1);
    TD::obj.Set(kEquipmentDetailKey, std::pair(false, item_.As<Equipment>()));
    OpenFeature(UIPanelType::DetailEquip_Bag);
  } else {
    TD::obj.Set(kPropsItemKey, item_);
    OpenFeature(UIPanelType::DetailProp_Bag);
  }
}

// Opens the same panel as a tap on a jewel in ShowItemDetail; kSetJewelKey is what tells the two
// ways in apart.
void UIBinderItemCommonItem::EquipedJewelClick() {
  TD::obj.Set(kSelectedJewelKey, item_);
  TD::val.Set(kSetJewelKey, 1);
  OpenFeature(UIPanelType::DetailJewel_Bag);
}

void UIBinderItemCommonItem::LookItemDetail(bool withOwnCount) {
  // The entry that sums up a reward's equipment has no id, and so no details.
  if (item_ && item_->Id != 0) UIFeatureCommon::OpenItemDetail(item_->Id, withOwnCount);
}

void UIBinderItemCommonItem::CheckRecipe4Make() {
  if (item_ && item_->Type == ItemType::Recipe) UINotifyMgr::Broadcast(Events::MeltShowSelectRecipe, item_->Id);
}

void UIBinderItemCommonItem::ShowGuildGoodsDetail() {
  // An entry that isn't for sale, such as a plain item, falls back to the ordinary details without
  // the owned count.
  if (!goods_ || !item_) return LookItemDetail(false);
  if (info_) UIFeatureCommon::buyItemInfo = info_;
  TD::obj.Set(kMarketGoodsDetailKey, goods_);
  OpenFeature(item_->Type == ItemType::Equipment ? UIPanelType::ShopGoodsDetail : UIPanelType::ShopGoodsDetail_1);
}

void RegisterItemCommonItem(UIHandler& handlers) {
  using Cell = UIBinderItemCommonItem;
  // The two LookItemDetail events differ only in the bound flag. Tog_wing goes to a free function
  // instead of a method, because a press has to change the other cells as well.
  handlers.Panel<Cell>(UIPanelType::ItemCommonItem)
      .On(Btn_Operate, &Cell::ShowItemDetail)
      .On(Btn_OperateEquipedJewel, &Cell::EquipedJewelClick)
      .On(Btn_DropItem, &Cell::LookItemDetail, false)
      .On(Btn_JumpJewelInlay, [] { OpenFeature(UIPanelType::JewelInlay); })
      .On(Btn_CheckRecipe4Make, &Cell::CheckRecipe4Make)
      .On(Btn_GoodsDetail, &Cell::ShowGuildGoodsDetail)
      .On(Tog_wing, SelectWing)
      .On(Btn_ShowItemDetailWithOwn, &Cell::LookItemDetail, true)
      .OnSuccess(Events::ServerEquipSlotStarUp, &Cell::UpdateStar);
}

}  // namespace tavu
