// EquipLevelupMeterial, ItemLevelupMeterial and ItemSource: what a cost item is and where it is had.
#include "data/conditions/data_get_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "data/wire/ui_panel.h"
#include "game/events.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/player/items/shop.h"
#include "game/player/system_unlock_manager.h"
#include "game/rules/campaign/stage_rules.h"
#include "game/rules/common/amount_text.h"
#include "game/rules/common/colors.h"
#include "game/rules/common/costs.h"
#include "game/rules/pet/income.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/helpers/buy_item_info.h"
#include "ui/features/common/helpers/item_sources.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/equipment/equipment_common.h"
#include "ui/features/equipment/equipment_panels.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_browsing.h"
#include "ui/framework/ui_hub.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

using namespace EquipmentScreens;

constexpr MessageId kNoSource{4006};
constexpr MessageId kSourcesTitle{4845};
constexpr MessageId kMaterialTitle{13026};
constexpr MessageId kBuyFor{10420};
constexpr MessageId kNotYet{4978};
// The one item for which Buy opens the purchase panel instead of requesting a single piece at
// once.
constexpr int kBuyableSlip = 310001;
/// Kinds past it lead nowhere.
constexpr int kNoJumpBeyond = 100;
// System ids that CanGo passes to Unlocked for the tower and the elite stages.
constexpr int kTowerUnlock = 12, kEliteUnlock = 50;
// Compared with a stage row's type_enum, so that campaign rows of the same level are passed over
// in CanGo.
constexpr int kEliteStageType = 8;

// Shows one item and the ways to get it. The item arrives under one of two keys: kMaterialKey
// shows the held count, kGuildShopItemKey hides it. Show stores the item in prop_, which
// UpdateCount and ShowSources then read.
class UIBinderEquipLvUpMat final : public ClosableBinder {
 public:
  enum Slot {
    SonItem_Prop = 1,
    Lst_GetWay = 2,
    Txt_Count = 3,
    Txt_NoInComeSource = 4,
    Txt_SubTitle = 5,
    Img_Count = 6,
    Con_ItemInComeTitle = 7,
    Con_OtherInComeTitle = 8,
    Txt_HeldLabel = 9,
    Row_Held = 10,
    Txt_Title = 12,
  };
  enum Event { clickCloseEquipLevelupMeterial = 1 };

  void OnStart() override {
    // Over a slot's level-up, section-up or star-up, which are as wide, it is as tall too, so that none of that
    // window's rim or ribbon shows; another feature's window may be taller than the screen leaves it.
    const bool overSlotWindow = UIHub::IsOpen(UIPanelType::EquipLvUp) || UIHub::IsOpen(UIPanelType::EquipLvSectionUp) ||
                                UIHub::IsOpen(UIPanelType::EquipStarUp);
    // The holder may be missing, and then the window simply keeps its own height.
    if (const Handle<UIHolder> holder = UIHub::GetHolder(insID); holder && overSlotWindow) {
      UIHub::CoverWindowUnder(*holder);
    }
    onUpdateTxt(Txt_Title, kMaterialTitle);
    onUpdateTxt(Txt_SubTitle, kSourcesTitle);
    // A key that holds no item shows the titles alone.
    if (const Ref<Item> item = TD::obj.Take<Item>(kMaterialKey)) {
      // Has to run first: ShowSources dereferences prop_ without a check, and the count's
      // background is sized from prop_ too.
      Show(item);
      // The figure says nothing without its word.
      for (const Slot held : {Row_Held, Img_Count, Txt_HeldLabel}) onUpdateState(held, UIStateType::Show);
      UpdateCount();
      UIFeatureCommon::ReSizeNumberBg(insID, Img_Count, UIFeatureCommon::GetItemCount(prop_->Id));
      ShowSources();
    }
    // Not an else branch: if both keys hold an item, this one runs last, replaces prop_ and hides
    // the count that the first had shown.
    if (const Ref<Item> item = TD::obj.Take<Item>(kGuildShopItemKey)) {
      Show(item);
      // Nor does its row take room in the card.
      for (const Slot held : {Row_Held, Img_Count, Txt_HeldLabel}) onUpdateState(held, UIStateType::Hide);
      ShowSources();
    }
  }

  // Also runs whenever the stored items change, which can happen while the panel shows its titles
  // alone, hence the check.
  void UpdateCount() {
    if (prop_) onUpdateTxt(Txt_Count, UIFeatureCommon::GetItemCount(prop_->Id));
  }

 private:
  void Show(const Ref<Item>& item) {
    prop_ = item;
    onUpdateSonItem(SonItem_Prop, item);
    onUpdateTxt(Txt_NoInComeSource, kNoSource);
    onUpdateState(Con_ItemInComeTitle, UIStateType::Show);
    onUpdateState(Con_OtherInComeTitle, UIStateType::Hide);
  }

  // Needs prop_ set. The list and the text for no source exclude each other: an empty result shows
  // the text and hides the list.
  void ShowSources() {
    const std::vector<Item_InComeSource> sources = UIFeatureCommon::SourcesOf(prop_->Id);
    onUpdateState_ShowOrHide(Txt_NoInComeSource, sources.empty());
    onUpdateState_ShowOrHide(Lst_GetWay, !sources.empty());
    onUpdateLst(Lst_GetWay, sources);
  }

  // The item on show; null when neither key held one.
  Ref<Item> prop_;
};

// A cost item in a list. The item's Stack is the amount needed, not the amount owned; the owned
// amount is looked up by Id.
class UIBinderItemLvUpMat final : public ItemBinder<Ref<Item>> {
 public:
  enum Slot { Img_Icon = 1, Img_Quality = 2, Txt_Count = 3, Img_IconOverlay = 4, Txt_Name = 5, Txt_PlusAndNum = 6 };
  enum Event { CheckItemLevelupMeterial = 1 };

  // The overlay's visibility is set either way, so a cell used before for an item with an overlay
  // does not keep it.
  void Refresh() override {
    if (!data) return;
    onUpdateImg(Img_Quality, UIFeatureCommon::GetQualityImg(data->Quality.QualityType()));
    onUpdateImg(Img_Icon, data->IconName);
    onUpdateState_ShowOrHide(Img_IconOverlay, !data->IconOverlayName.empty());
    if (!data->IconOverlayName.empty()) onUpdateImg(Img_IconOverlay, data->IconOverlayName);
    onUpdateTxt(Txt_Name, data->Name);
    UpdateCount();
  }

  // Kept apart from Refresh so that a change of the bag or the diamonds redraws the figures
  // without the pictures. Holding 3 of an item with Stack 5 passes 3 and 5 to GetCountColorInfo,
  // and the second text gets the times sign followed by 5.
  void UpdateCount() {
    if (!data) return;
    int held = UIFeatureCommon::GetItemCount(data->Id);
    // In these guide steps and groups the need is added to what is held, so the count cannot fall
    // short: holding 0 of 5 shows as 5 of 5. Only the display changes.
    if (GuideStepIs(1466) || GuideStepIs(1476) || GuideGroupIs(56) || GuideGroupIs(58)) held += data->Stack;
    onUpdateTxt(Txt_Count, UIFeatureCommon::GetCountColorInfo(held, data->Stack));
    onUpdateTxt(Txt_PlusAndNum, DataParserHelper::getMessage(Messages::kTimes) + ToText(data->Stack));
  }

  // The item is stored before the panel loads, because that panel's OnStart takes it from this
  // key.
  void Check() {
    if (!data) return;
    TD::obj.Set(kMaterialKey, data);
    UIHub::LoadUI(UIPanelType::EquipLevelupMeterial);
  }
};

/// A system without a status record is open, as the jump that the button leads to counts it.
bool Unlocked(int id) {
  const Ref<SystemUnlockStatus> status = SystemUnlockManager::GetUnlock(id);
  return !status || status->enable;
}

/// Whether the player has come far enough for the place to be open.
bool CanGo(const IncomeSource& source) {
  // Used twice: Refresh enables the button by it, and GoToSource asks again before leaving.
  const DataStorage& store = DataStorage::Instance();
  const PrototypeStorage& tables = PrototypeStorage::Instance();
  switch (source.Source) {
    case ENUM_UI_PANEL_UI_STAGE:
      // Reaching the stage is enough here: progress 30 opens a source with Value 30. Without the
      // statistic record the place counts as closed.
      return store.my_character_statistic_info && store.my_character_statistic_info->stage_progress >= source.Value;
    case ENUM_UI_PANEL_UI_SKY_TOWER: {
      // Value 0 names no floor, so the system's unlock alone decides. A named floor is judged by
      // its own row below instead.
      if (source.Value == 0) return Unlocked(kTowerUnlock);
      const Ref<sky_tower_config> floor =
          tables.dict_sky_tower_config.Find(&sky_tower_config::tower_level, source.Value);
      // Strictly greater, unlike the stage case: a floor with unlock_stage 20 needs progress 21. A
      // floor without a row counts as 0, so any positive progress opens it.
      return store.my_character_info && store.my_character_info->progress > (floor ? floor->unlock_stage : 0);
    }
    case ENUM_UI_PANEL_UI_BATTLE:
      return Unlocked(ENUM_SYSTEM_UNLOCK_SYSTEM_UNLOCK_QUICK_BATTLE);
    case ENUM_UI_PANEL_UI_ELITE_STAGE: {
      if (!Unlocked(kEliteUnlock)) return false;
      if (source.Value == 0) return true;
      // Several elite rows may share the level, and each has to pass, so the first failure closes
      // the place. If no row matches, the place is open.
      for (const Ref<stage_config>& row : tables.dict_stage_config) {
        if (row->type_enum != kEliteStageType || row->level != source.Value) continue;
        // An elite row's id less kEliteIdOffset is the id of its campaign stage, whose progress
        // the player must have reached.
        const Ref<stage_config> campaign = tables.dict_stage_config.Get(row->id - kEliteIdOffset);
        const int progress = campaign ? campaign->progress : 0;
        // A campaign progress of 45 is checked as "(107,45)"; a missing campaign row is checked as
        // "(107,0)".
        if (!DataGetHelper::CheckConditionString("(107," + ToText(progress) + ")")) return false;
      }
      return true;
    }
    default:
      return true;
  }
}

// One way to get the item: either a purchase for diamonds, when isBuydic is set, or a place to go
// to, described by inc.
class UIBinderItemSource final : public ItemBinder<Item_InComeSource> {
 public:
  enum Slot { Txt_Source = 1, Btn_Go = 2, Img_Icon = 3, Img_Diamond = 4 };
  enum Event { DisCharge_ItemSource = 1 };

  void Refresh() override {
    onUpdateState_ShowOrHide(Img_Diamond, data.isBuydic);
    onUpdateState_ShowOrHide(Img_Icon, !data.isBuydic);
    // A reused cell may have shown a kind that leads nowhere.
    onUpdateState_ShowOrHide(Btn_Go, data.isBuydic || data.inc.Source <= kNoJumpBeyond);
    // A purchase leaves before inc is read. Its button stays enabled whatever the player owns,
    // since Buy checks the limit and the diamonds at the click. A price of 50 takes the place of
    // %num% in the text.
    if (data.isBuydic) {
      onUpdateName(Btn_Go, Messages::kBuy);
      onUpdateEnabled(Btn_Go, true);
      onUpdateTxt(Txt_Source, Replace(DataParserHelper::getMessage(kBuyFor), "%num%", ToText(data.price)));
      return;
    }
    const bool open = CanGo(data.inc);
    onUpdateName(Btn_Go, open ? Messages::kGoGetMaterials : kNotYet);
    onUpdateEnabled(Btn_Go, open);
    onUpdateTxt(Txt_Source, UIFeaturePet::GetInComeString(data.inc));
    // A kind without a row, or a stage row with one icon for a later stage, has no picture to show.
    const std::string icon = UIFeaturePet::GetInComeIcon(data.inc);
    // Takes back the earlier show of the icon when there is no picture, so a reused cell does not
    // display its previous one.
    onUpdateState_ShowOrHide(Img_Icon, !icon.empty());
    if (!icon.empty()) onUpdateImg(Img_Icon, icon);
  }

  void GoToSource() {
    if (data.isBuydic) return Buy();
    const int kind = data.inc.Source, value = data.inc.Value;
    // Asked again at the click, because the button's state dates from the last Refresh.
    if (kind > kNoJumpBeyond || !CanGo(data.inc)) return;
    // These take the source's own value; the others count from one.
    const bool ownArgument =
        kind == ENUM_UI_PANEL_UI_CHARACTER || kind == ENUM_UI_PANEL_UI_STAGE || kind == ENUM_UI_PANEL_UI_SKY_TOWER;
    // A negative value cannot be turned into an index, so nothing happens and the panel stays
    // open.
    if (!ownArgument && value < 0) return;
    UIHub::CloseUI(UIPanelType::EquipLevelupMeterial);
    // Value 3 is passed as 3 for a kind with its own argument and as 2 for the others. Zero stays
    // 0 for both, so the subtraction never gives -1.
    UIFeatureCommon::JumpTo(kind, ownArgument || value == 0 ? value : value - 1, true);
  }

 private:
  // The checks run in order: the item exists, its purchase limit allows it, the diamonds suffice.
  // Each failure returns before any request is sent.
  void Buy() {
    const Ref<Item> item = ItemManager::CreateItem(data.itemId);
    if (!item) return;
    // An empty limit means no restriction. When the limit fails, its first condition is shown as
    // the reason; a string that yields no conditions refuses without a message.
    if (!item->BuyLimit.empty() && !DataGetHelper::CheckConditionString(item->BuyLimit)) {
      const auto& limits = DataParserHelper::getConditionsFromString(item->BuyLimit);
      if (!limits.empty()) {
        UIHudText_ValsChangeTip::Instance().Show(
            DataParserHelper::getConditionDescription(limits.front(), DataParserHelper::ConditionText::Base), 640,
            3000);
      }
      return;
    }
    if (!UIFeatureCommon::CheckCostMoneyEnough(ENUM_CONDITION_DIAMOND, data.price, true)) return;
    if (data.itemId != kBuyableSlip) {
      Protocol_character::ItemBuy(data.itemId, 1);
      return;
    }
    // The slip is bought by the count the player picks.
    auto info = MakeRef<BuyItemInfo>();
    info->goods = MakeRef<Goods>();
    info->goods->Id = data.itemId;
    info->goods->item = item;
    info->Money = ItemManager::CreateItem(ENUM_CONDITION_DIAMOND);
    info->Prop = item;
    info->unitPrice = data.price;
    info->BuyType = 3;
    // The purchase details and the key below must be in place before PropBuy opens, as it is not
    // passed them directly.
    UIFeatureCommon::buyItemInfo = info;
    TD::val.Set(kBuyNormalItemKey, 1);
    UIHub::CloseUI(UIPanelType::EquipLevelupMeterial);
    UIFeatureCommon::OpenFeature(UIPanelType::PropBuy);
  }
};

}  // namespace

// Registers the panel and its two kinds of cell. The material cell listens for diamonds as well as
// items, so its count follows both.
void RegisterEquipLevelupMeterial(UIHandler& handlers) {
  using Panel = UIBinderEquipLvUpMat;
  // The guild's prayer, the forge, the potions and the wings open it over their own pages, which stay in view under it.
  UIHub::Browsing().StandOverPages(UIPanelType::EquipLevelupMeterial);
  handlers.Panel<Panel>(UIPanelType::EquipLevelupMeterial)
      .OnClose(Panel::clickCloseEquipLevelupMeterial)
      .Listen(Events::StorageMyItemInfoArr, &Panel::UpdateCount);
  using Cell = UIBinderItemLvUpMat;
  handlers.Panel<Cell>(UIPanelType::ItemLevelupMeterial)
      .On(Cell::CheckItemLevelupMeterial, &Cell::Check)
      .Listen(Events::StorageMyItemInfoArr, &Cell::UpdateCount)
      .Listen(Events::StorageMyCharacterInfoDiamond, &Cell::UpdateCount);
  using Source = UIBinderItemSource;
  handlers.Panel<Source>(UIPanelType::ItemSource).On(Source::DisCharge_ItemSource, &Source::GoToSource);
}

}  // namespace tavu
