// ItemSuitEffect, ItemSuitPart, ItemCurrentSuits, ItemSuitPaper and ItemFinishedSuit: the cells of the suit lists.
// The recipe and suit cells keep one selection for all cells of their kind.
#include "data/conditions/data_parser_helper.h"
#include "data/data_storage.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/rules/equipment/suits.h"
#include "ui/events.h"
#include "ui/features/equipment/equipment_common.h"
#include "ui/features/equipment/equipment_panels.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

using namespace EquipmentScreens;

constexpr MessageId kAllSuits{206003};

/// Whether the shared selection under `key` is `id`; a missing key selects nothing.
bool Selected(std::string_view key, int id) { return TD::val.Contains(key) && TD::val.Get<int>(key) == id; }

/// A tier's label ends in the space that parts it from what follows in one text (" pcs: "); beside the next text the
/// row's gap parts them, and the space would stand as a second one. Messages' spaces are non-breaking.
std::string WithoutEndSpace(std::string text) {
  constexpr std::string_view kColourEnd = "</color>";
  const bool coloured = text.ends_with(kColourEnd);
  if (coloured) text.resize(text.size() - kColourEnd.size());
  for (bool trimmed = true; trimmed;) {
    trimmed = false;
    for (const std::string_view space : {std::string_view(" "), DataParserHelper::no_breaking_space}) {
      if (!text.ends_with(space)) continue;
      text.resize(text.size() - space.size());
      trimmed = true;
    }
  }
  return coloured ? text + std::string(kColourEnd) : text;
}

class UIBinderItemSuitEffect final : public ItemBinder<std::pair<std::string, std::string>> {
 public:
  enum Slot { Txt_Effect1 = 1, Txt_Effect2 = 2, Txt_SuitName = 3 };

  void Refresh() override {
    onUpdateTxt(Txt_Effect1, WithoutEndSpace(data.first));
    onUpdateTxt(Txt_Effect2, data.second);
    // A line that carries its suit's name shows it at its end, so that its tier stands first, where a line without
    // one has its own: the bonuses of this level and the next, side by side, line up.
    const bool named = UIFeatureSuit::IsSuitLabel(data.first);
    onUpdateState_ShowOrHide(Txt_Effect1, !named);
    onUpdateState_ShowOrHide(Txt_SuitName, named);
    if (named) onUpdateTxt(Txt_SuitName, data.first);
  }
};

class UIBinderItemSuitPart final : public ItemBinder<int> {
 public:
  enum Slot { Img_OverLay = 1, Img_Icon = 2 };
  enum Event { ShowDetail_ItemSuitPart = 1 };

  void Refresh() override {
    const Ref<Item> item = ItemManager::CreateItem(data);
    if (!item) return;
    if (!item->IconOverlayName.empty()) onUpdateImg(Img_Icon, item->IconOverlayName);
    onUpdateImg(Img_OverLay, item->IconName);
    item->Recycle();
  }

  void ShowDetail() {
    const Ref<enchant_config> piece = UIFeatureSuit::GetEnchantConfigByItemId(data);
    if (!piece) return;
    TD::val.Set(kBagSuitPieceKey, piece->enchant);
    UIHub::LoadUI(UIPanelType::EquipSuitDetail);
  }
};

class UIBinderItemCurrentSuits final : public ItemBinder<Ref<enchant_config>> {
 public:
  enum Slot { Img_Icon = 1, Img_Own = 2, Img_Over = 3 };

  void Refresh() override {
    if (!data) return;
    if (const Ref<Item> item = ItemManager::CreateItem(data->enchant)) {
      onUpdateImg(Img_Icon, item->IconOverlayName.empty() ? item->IconName : item->IconOverlayName);
      item->Recycle();
    }
    onUpdateState_ShowOrHide(Img_Own, UIFeatureSuit::CheckHaveEquipedThisSuit(*data));
    onUpdateState_ShowOrHide(Img_Over, !UIFeatureSuit::CheckHaveOwnedThisSuit(*data));
  }
};

class UIBinderItemSuitPaper final : public ItemBinder<Ref<item_info>> {
 public:
  enum Slot { Img_Icon = 1, Txt_Name = 2, Img_Selected = 3 };
  enum Event { DoSelected_ItemSuitPaper = 1 };

  void Refresh() override {
    if (!data) return;
    suitPaperId = data->item_id;
    if (const Ref<Item> item = ItemManager::CreateItem(suitPaperId)) {
      onUpdateTxt(Txt_Name, item->Name);
      onUpdateImg(Img_Icon, item->IconName);
      item->Recycle();
    }
    UpdateSelectedStatus();
  }

  void DoSelected() {
    // The guide moves on even when the recipe is the selected one already.
    GuideNext("MeltingShop", "Btn_Selected");
    if (Selected(kSuitPaperKey, suitPaperId)) return;
    TD::val.Set(kSuitPaperKey, suitPaperId);
    UINotifyMgr::Broadcast(Events::UpdateSlectedStatusBySelectSuitPaperSuit);
  }

  void UpdateSelectedStatus() { onUpdateState_ShowOrHide(Img_Selected, Selected(kSuitPaperKey, suitPaperId)); }

  int suitPaperId = 0;
};

class UIBinderItemFinishedSuit final : public ItemBinder<int> {
 public:
  enum Slot { Img_Frame = 1, Img_Icon = 2, Img_Selected = 3, Txt_Name = 4 };
  enum Event { DoSelect_ItemFinishedSuit = 1 };

  void Refresh() override {
    UpdateUI();
    UpdateSelectedStatus();
  }

  void UpdateUI() {
    if (data == 0) {
      onUpdateImg(Img_Frame, UIFeatureSuit::GetSuitFrameByRare(0));
      onUpdateImg(Img_Icon, std::string(kAllSuitsIcon));
      onUpdateTxt(Txt_Name, kAllSuits);
      return;
    }
    // A suit without a row at this level keeps what it showed.
    const Ref<suit_config> row = UIFeatureSuit::GetSuitConfig(data, UIFeatureSuit::GetSuitLevel());
    if (!row) return;
    onUpdateImg(Img_Frame, UIFeatureSuit::GetSuitFrameByRare(row->rare));
    onUpdateImg(Img_Icon, row->icon);
    onUpdateTxt(Txt_Name, row->name);
  }

  void DoSelect() {
    if (Selected(kSelectedSuitKey, data)) return;
    TD::val.Set(kSelectedSuitKey, data);
    UINotifyMgr::Broadcast(Events::UpdateSlectedStatusSuitLevelUp);
  }

  void UpdateSelectedStatus() { onUpdateState_ShowOrHide(Img_Selected, Selected(kSelectedSuitKey, data)); }
};

}  // namespace

void RegisterItemSuitCells(UIHandler& handlers) {
  handlers.Panel<UIBinderItemSuitEffect>(UIPanelType::ItemSuitEffect);
  using Part = UIBinderItemSuitPart;
  handlers.Panel<Part>(UIPanelType::ItemSuitPart).On(Part::ShowDetail_ItemSuitPart, &Part::ShowDetail);
  handlers.Panel<UIBinderItemCurrentSuits>(UIPanelType::ItemCurrentSuits);
  using Paper = UIBinderItemSuitPaper;
  handlers.Panel<Paper>(UIPanelType::ItemSuitPaper)
      .On(Paper::DoSelected_ItemSuitPaper, &Paper::DoSelected)
      .Listen(Events::UpdateSlectedStatusBySelectSuitPaperSuit, &Paper::UpdateSelectedStatus);
  using Suit = UIBinderItemFinishedSuit;
  handlers.Panel<Suit>(UIPanelType::ItemFinishedSuit)
      .On(Suit::DoSelect_ItemFinishedSuit, &Suit::DoSelect)
      .Listen(Events::UpdateSlectedStatusSuitLevelUp, &Suit::UpdateSelectedStatus)
      .OnSuccess(Events::ServerSuitLevelUp, &Suit::UpdateUI);
}

}  // namespace tavu
