// MeltingShop_Suit, ItemMeltPaperCost and ItemMeltSuitSelected: the forge's page that makes suit pieces from recipes,
// one cost of a recipe, and the suit on one equipment slot.
#include "data/conditions/data_get_helper.h"
#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "engine/core/text.h"
#include "engine/gui/rect_transform.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/player/items/item_types.h"
#include "game/rules/bag/recipes.h"
#include "game/rules/common/amount_text.h"
#include "game/rules/common/colors.h"
#include "game/rules/equipment/slots.h"
#include "game/rules/equipment/suits.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "shell/time_watcher.h"
#include "ui/events.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/equipment/equipment_common.h"
#include "ui/features/equipment/equipment_panels.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/guide_rules.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/modules/hud/vals_change_tip.h"
#include "ui/widgets/lists/list_base.h"

namespace tavu {
namespace {

using namespace EquipmentScreens;

constexpr MessageId kCurrentSuit{4566}, kSuitEffects{4568}, kChooseRecipe{10385};
constexpr MessageId kNoRecipeGo{10396}, kNoRecipe1{10397}, kNoRecipe2{10398};
// Its common id reads as a piece's lack of bonus stats.
constexpr MessageId kNoSuit{206002};
// Used both as the front of each recipe's marker key and as the number sent when that marker is
// read, so the two stay in step.
constexpr int kRecipeTip = 63;
constexpr int kMakingGuideGroup = 35;
constexpr int kArenaShopPage = 1;
constexpr std::string_view kPieceSeparator = "▪";
constexpr std::string_view kMadeTimer = "SetAnimationSuitCreateEnchant";
constexpr unsigned kMadeDelayMs = 3000;

/// The held amount of a cost; during the making guide every cost counts as held.
int Owned(int id, int needed) {
  // Adding the whole need makes the cost count as met even with nothing held: needing 5 and
  // holding 0 gives 5, holding 2 gives 7.
  return DataGetHelper::GetConditionValue(id) + (UIFeatureBag::IsGuidingSuitMaking() ? needed : 0);
}

// A piece counts as worn when its entry has an amount and a part above 0; an entry with part 0 is
// not on a slot.
bool WornPiece(int itemId) {
  return static_cast<bool>(DataStorage::Instance().my_item_info_arr.Find([&](const item_info& item) {
    return item.bag == ENUM_ITEM_TYPE_ENCHANT && item.amount > 0 && item.part > 0 && item.item_id == itemId;
  }));
}

// The chosen recipe's id lies in TD::val under kSuitPaperKey. InitSuitPaperList sets it to the
// first recipe, and SelectRecipe reads it and draws costs, earlier pieces, effects and the button,
// both on a new choice and whenever the items change. MakeSuit sends the chosen recipe and locks
// itself; Made and Refused both return to InitSuitPaperList, which unlocks it.
class UIBinderMeltingShop_Suit final : public UIBinder {
 public:
  enum Slot {
    Btn_Make = 1,
    Txt_CurrentSuitTitle = 2,
    Lst_Suits = 3,
    Txt_SuitEffectTitle = 4,
    Lst_Effects = 5,
    Txt_SelectPaperTitle = 6,
    Lst_Papers = 7,
    Img_CostFrame1 = 8,
    Img_CostIcon1 = 9,
    Txt_Cost1 = 10,
    Img_CostFrame2 = 11,
    Img_CostIcon2 = 12,
    Txt_Cost2 = 13,
    Img_SuitFinishedIcon = 14,
    Img_SuitPaperIcon = 15,
    Con_NotSuit = 16,
    Txt_GoTxt = 17,
    Btn_Go = 18,
    Txt_NoSuitTxt1 = 19,
    Txt_NoSuitTxt2 = 20,
    Con_Instance = 21,
    Img_SuitFinishedIconFrame = 22,
    Txt_NeedEnchat = 23,
    Con_Recipe = 24,
    Obj_RoomUnderPieces = 25,
  };
  enum Event { Btn_MakeEvt = 1, Btn_GoEvt = 2, Btn_Path1 = 3, Btn_Path2 = 4, Btn_Path3 = 5 };

  void OnStart() override {
    onUpdateName(Btn_Make, Messages::kExchange);
    onUpdateTxt(Txt_CurrentSuitTitle, kCurrentSuit);
    onUpdateTxt(Txt_SelectPaperTitle, kChooseRecipe);
    onUpdateTxt(Txt_SuitEffectTitle, kSuitEffects);
    onUpdateTxt(Txt_NoSuitTxt1, kNoRecipe1);
    onUpdateTxt(Txt_NoSuitTxt2, kNoRecipe2);
    onUpdateTxt(Txt_GoTxt, kNoRecipeGo);
    onUpdateName(Btn_Go, Messages::kGoGetMaterials);
    InitSuitPaperList();
  }

  // The timer's name carries insID, so closing this panel does not stop the timer of another
  // instance.
  void OnEnd() override { TimeWatcher::Instance().RemoveWatcher(TimerName()); }

  void OnListInited(int slot) override {
    // Both lists share one box, so a change in either can alter the room that is left for whole
    // rows.
    if (slot == Lst_Suits || slot == Lst_Effects) EndPiecesOnWholeRows();
  }

  /// The pieces' view is as tall as the whole rows its box holds, whatever the bonuses and the earlier piece above
  /// leave it, and the rest of the box stands under the rows: no piece's name stands cut at the box's foot.
  void EndPiecesOnWholeRows() const {
    const Handle<ListBase> list = GetComponent<ListBase>(Lst_Suits);
    const Handle<gui::RectTransform> under = GetRect(Obj_RoomUnderPieces);
    // Without a row height there are no whole rows to work out, so the view is left as it is.
    if (!list || !under || list->itemHeight <= 0) return;
    list->EndOnWholeLines(*under);
  }

  void InitSuitPaperList() {
    // Lifts the lock that MakeSuit sets; every way back from a request passes through here.
    CanMakeSuit = true;
    const std::vector<Ref<item_info>> recipes = UIFeatureBag::GetMelthSuit();
    // Stored before SelectRecipe reads it. With no recipes it is 0, for which no row is expected,
    // and the page shows its no-recipe part.
    TD::val.Set(kSuitPaperKey, recipes.empty() ? 0 : recipes.front()->item_id);
    onUpdateLst(Lst_Papers, recipes);
    // Showing the list counts as having seen every recipe in it. Each has its own key, such as
    // "63_5001" for item 5001, and is reported only if it is still unread.
    for (const Ref<item_info>& recipe : recipes) {
      const std::string key = ToText(kRecipeTip) + "_" + ToText(recipe->item_id);
      if (UIFeatureTips::getTipsValue(key) > 0) Protocol_character::TipsRead(kRecipeTip, ToText(recipe->item_id));
    }
    SelectRecipe();
  }

  void SelectRecipe() {
    const int id = TD::val.Get<int>(kSuitPaperKey);
    const Ref<enchant_config> row = PrototypeStorage::Instance().dict_enchant_config.Get(id);
    // ShowCost leaves the id alone when a cost is absent, so without this reset Path would open
    // the material of the recipe chosen before.
    Cost1Id = Cost2Id = 0;
    if (!row) {
      for (const int slot : {Img_SuitFinishedIcon, Img_SuitPaperIcon, Img_CostIcon1, Img_CostIcon2, Txt_Cost1,
                             Txt_Cost2, Lst_Effects, Lst_Suits, Txt_NeedEnchat}) {
        onUpdateState_ShowOrHide(slot, false);
      }
      onUpdateEnabled(Btn_Make, false);
      onUpdateState_ShowOrHide(Con_Recipe, false);
      onUpdateState_ShowOrHide(Con_NotSuit, true);
      return;
    }
    // A condition is written only where there is a cost to check. Starting from true lets a recipe
    // with a single cost pass on the other conditions, and keeps an earlier recipe's result from
    // lingering.
    ReachCondition1 = ReachCondition2 = ReachCondition3 = true;
    onUpdateState_ShowOrHide(Con_NotSuit, false);
    onUpdateState_ShowOrHide(Con_Recipe, true);
    SuitPaperId = id;
    if (const Ref<Item> recipe = ItemManager::CreateItem(id)) {
      onUpdateImg(Img_SuitPaperIcon, recipe->IconName);
      onUpdateState_ShowOrHide(Img_SuitPaperIcon, true);
      // The item was made just for its icon and is handed back once that has been read; its fields
      // must not be used after this.
      recipe->Recycle();
    }
    const std::vector<id_and_num>& costs = DataParserHelper::getIdAndNumsFromString(row->cost);
    // A recipe may name fewer than two costs. The empty value stands in for a missing one, and
    // ShowCost then hides that place.
    ShowCost(costs.empty() ? id_and_num{} : costs[0], Img_CostFrame1, Img_CostIcon1, Txt_Cost1, Cost1Id,
             ReachCondition1);
    ShowCost(costs.size() < 2 ? id_and_num{} : costs[1], Img_CostFrame2, Img_CostIcon2, Txt_Cost2, Cost2Id,
             ReachCondition2);
    if (const Ref<Item> piece = ItemManager::CreateItem(row->enchant)) {
      onUpdateImg(Img_SuitFinishedIcon, piece->IconOverlayName.empty() ? piece->IconName : piece->IconOverlayName);
      onUpdateState_ShowOrHide(Img_SuitFinishedIcon, true);
      piece->Recycle();
    }
    ShowEarlierPieces(*row);
    // The effects are taken from the suit's first level. If that has no row, the effect list keeps
    // what it had.
    if (const Ref<suit_config> first = UIFeatureSuit::GetSuitConfig(row->suitid, 1)) {
      onUpdateLst(Lst_Effects, UIFeatureSuit::GetCurSuitAttrs(first));
      onUpdateState_ShowOrHide(Lst_Effects, true);
    }
    onUpdateLst(Lst_Suits, UIFeatureSuit::GetOwnedSuitsStatusBySuitId(row->suitid));
    onUpdateState_ShowOrHide(Lst_Suits, true);
    // During the making guide the button is enabled whatever the conditions say; otherwise both
    // costs and the earlier pieces must be met.
    onUpdateEnabled(Btn_Make,
                    UIFeatureBag::IsGuidingSuitMaking() || (ReachCondition1 && ReachCondition2 && ReachCondition3));
  }

  // The lock drops further presses until the answer has been dealt with. It is needed besides the
  // button's own state, because SelectRecipe may enable the button again when the items change.
  void MakeSuit() {
    if (!CanMakeSuit) return;
    CanMakeSuit = false;
    onUpdateState(Con_Instance, UIStateType::Action1);
    if (UIFeatureBag::IsGuidingSuitMaking()) {
      // The last argument is 1 for a making under the guide and 0 for an ordinary one.
      Protocol_character::SuitCreateEnchant(SuitPaperId, 1);
      GuideNext("MeltingShop", "Btn_MakeSuitGuide4");
    } else {
      Protocol_character::SuitCreateEnchant(SuitPaperId, 0);
    }
    ProtocolManager::SetHttpCallback(this, &UIBinderMeltingShop_Suit::Made, &UIBinderMeltingShop_Suit::Refused);
  }

  void GoToArenaShop() { UIFeatureCommon::JumpTo(UIEnum_JumpType::ArenaShop, kArenaShopPage, true); }

  void Path(int which) {
    // 1 and 2 are the two costs, and 3 is the recipe itself.
    const int id = which == 1 ? Cost1Id : which == 2 ? Cost2Id : SuitPaperId;
    // A cost that isn't there has nowhere to come from.
    if (id == 0) return;
    const Ref<Item> item = ItemManager::CreateItem(id);
    if (!item) return;
    // The item is not recycled here, unlike elsewhere in this class, since the panel opened next
    // is handed it through TD::obj.
    TD::obj.Set(kMaterialKey, item);
    UIHub::LoadUI(UIPanelType::EquipLevelupMeterial);
  }

  // Written only when a recipe's row was found. Without one it keeps its former value, and the
  // button is disabled meanwhile.
  int SuitPaperId = 0;
  int Cost1Id = 0;
  int Cost2Id = 0;
  bool CanMakeSuit = false;
  bool ReachCondition1 = true;
  bool ReachCondition2 = true;
  bool ReachCondition3 = true;

 private:
  std::string TimerName() const { return std::string(kMadeTimer) + ToText(insID); }

  // Writes costId and reached only if the cost exists; otherwise it hides the three slots and
  // leaves both as SelectRecipe reset them.
  void ShowCost(id_and_num cost, int frame, int icon, int text, int& costId, bool& reached) {
    const Ref<Item> item = cost.id > 0 ? ItemManager::CreateItem(cost.id) : nullptr;
    for (const int slot : {frame, icon, text}) onUpdateState_ShowOrHide(slot, static_cast<bool>(item));
    if (!item) return;
    onUpdateImg(frame, UIFeatureCommon::GetQualityImg(item->Quality.QualityType()));
    onUpdateImg(icon, item->IconName);
    costId = cost.id;
    // Goes through Owned, so the guide's extra amount is in the shown count as well as in the
    // check.
    const int owned = Owned(cost.id, cost.num);
    reached = owned >= cost.num;
    onUpdateTxt(text, item->Name + "\n" + UIFeatureCommon::GetCountColorInfo(owned, cost.num));
    item->Recycle();
  }

  // The listed pieces are alternatives: the held amounts of all are added up and compared with the
  // number asked of the first. With A and B listed at 1 each, none of A and one B worn gives 1 of
  // 1, which is enough. An empty list leaves ReachCondition3 true.
  void ShowEarlierPieces(const enchant_config& row) {
    const std::vector<id_and_num>& needs = DataParserHelper::getIdAndNumsFromString(row.enchant_cost);
    if (needs.empty()) {
      onUpdateState_ShowOrHide(Txt_NeedEnchat, false);
      onUpdateState_ShowOrHide(Img_SuitFinishedIconFrame, false);
      return;
    }
    onUpdateState_ShowOrHide(Txt_NeedEnchat, true);
    std::string names;
    std::string suffix;
    int held = 0;
    for (std::size_t i = 0; i < needs.size(); ++i) {
      if (const Ref<Item> item = ItemManager::CreateItem(needs[i].id)) {
        // Splits the name at the separator, so that alternatives share their ending: "X▪Helm" and
        // "Y▪Helm" become "X/Y▪Helm". A name without the separator adds nothing to the text,
        // though its piece still counts.
        if (const std::size_t at = item->Name.find(kPieceSeparator); at != std::string::npos) {
          names += item->Name.substr(0, at) + (i + 1 < needs.size() ? "/" : "");
          // The separator takes several bytes in UTF-8, so its size is used to step over it;
          // stepping by 1 would cut a character apart. Each name overwrites the ending, and the
          // last one stays.
          suffix = std::string(kPieceSeparator) + item->Name.substr(at + kPieceSeparator.size());
        }
        item->Recycle();
      }
      // A worn piece is added as one on top of the condition's own count, so a player wearing the
      // piece can still use the recipe.
      held += DataGetHelper::GetConditionValue(needs[i].id) + (WornPiece(needs[i].id) ? 1 : 0);
      // Added for the first piece alone, which is already enough to meet the number needed below.
      if (i == 0 && UIFeatureBag::IsGuidingSuitMaking()) held += needs[i].num;
    }
    const int needed = needs.front().num;
    ReachCondition3 = held >= needed;
    onUpdateTxt(Txt_NeedEnchat, names + suffix + "\n" + UIFeatureCommon::GetCountColorInfo(held, needed));
    if (const Ref<Item> first = ItemManager::CreateItem(needs.front().id)) {
      onUpdateImg(Img_SuitFinishedIconFrame, first->IconName);
      first->Recycle();
    }
    onUpdateState_ShowOrHide(Img_SuitFinishedIconFrame, true);
  }

  // Holds the result back for 3000 ms while the making state plays. The lock stays on for that
  // time, as InitSuitPaperList runs only when the timer fires; WhileAlive and the removal in OnEnd
  // keep it from reaching a closed panel.
  void Made() {
    TimeWatcher::Instance().AddWatcher(
        TimerName(), kMadeDelayMs, false, WhileAlive(this, [this] {
          InitSuitPaperList();
          onUpdateState(Con_Instance, UIStateType::Action2);
          UIHudText_ValsChangeTip::Instance().Show(DataParserHelper::getMessage(Messages::kDoneInBag), 640, 3000);
          const Handle<Module_Guide> guide = Module_Guide::Instance();
          // Until the making guide is complete, the count of guides that may still run is stored
          // for the guide module to pick up.
          if (guide && !guide->CheckHasComplete(kMakingGuideGroup)) {
            TD::val.Set(UIFeatureModule_Guide::kDueCountKey, guide->GetGuideNoLimitPanelCanGuideCount());
          }
        }));
  }

  // Nothing was made, so there is nothing to wait for: the page is unlocked and put back at once.
  void Refused() {
    InitSuitPaperList();
    onUpdateState(Con_Instance, UIStateType::Action2);
  }
};

// One cost of a recipe. Refresh draws the whole cell for new data, while the storage events call
// UpdateCount alone to renew the numbers.
class UIBinderItemMeltPaperCost final : public ItemBinder<id_and_num> {
 public:
  enum Slot { Img_Quality = 1, Img_Item = 2, Txt_Name = 3, Txt_Cost = 4, Img_ItemOverlay = 5, Txt_GoldCost = 6 };

  void Refresh() override {
    const Ref<item_config> row = PrototypeStorage::Instance().dict_item_config.Get(data.id);
    for (const int slot : {Img_Item, Txt_Name, Txt_Cost}) onUpdateState_ShowOrHide(slot, static_cast<bool>(row));
    if (!row) return;
    onUpdateTxt(Txt_Name, row->name);
    onUpdateImg(Img_Item, row->icon);
    if (!row->icon_overlay.empty()) onUpdateImg(Img_ItemOverlay, row->icon_overlay);
    onUpdateState_ShowOrHide(Img_ItemOverlay, !row->icon_overlay.empty());
    // Overrides the state set in the loop above. Gold shows just the price in its own text, and
    // other costs show held against needed.
    onUpdateState_ShowOrHide(Txt_Cost, data.id != ENUM_CONDITION_GOLD);
    onUpdateState_ShowOrHide(Txt_GoldCost, data.id == ENUM_CONDITION_GOLD);
    UpdateCount();
  }

  void UpdateCount() {
    // An event can arrive before the cell has been given a cost; id 0 marks that case.
    if (data.id == 0) return;
    onUpdateTxt(Txt_GoldCost, data.num);
    onUpdateTxt(Txt_Cost, UIFeatureCommon::GetCountColorInfo(DataGetHelper::GetConditionValue(data.id), data.num));
  }
};

// One equipment slot and the suit on it. The number bound to the cell is the slot's type and is
// kept in partID, which Select later compares with the chosen recipe's part.
class UIBinderItemMeltSuitSelected final : public ItemBinder<int> {
 public:
  enum Slot { Txt_Title = 1, Txt_Name = 2, Img_OwnFlag = 3 };

  void Refresh() override {
    partID = data;
    onUpdateTxt(Txt_Title, UIFeatureChara_Equip::GetEquipSlotName(static_cast<EquipmentSlotType>(partID)) + ":");
    std::string name = DataParserHelper::getMessage(kNoSuit);
    const Ref<equipslot_info> slot =
        DataStorage::Instance().my_equipslot_info_arr.Find(&equipslot_info::equip_type, partID);
    // Suit values 0 and 1 both read as no suit, and so does a missing slot or a suit without a
    // row: name then keeps the text set above.
    if (slot && slot->suit > 1) {
      if (const Ref<suit_config> suit = PrototypeStorage::Instance().dict_suit_config.Get(slot->suit)) {
        name = suit->name;
      }
    }
    onUpdateTxt(Txt_Name, name);
    onUpdateState_ShowOrHide(Img_OwnFlag, false);
  }

  void Select(int itemId) {
    // Hidden first, so that an id without a recipe row also clears the flag left by the choice
    // before.
    onUpdateState_ShowOrHide(Img_OwnFlag, false);
    if (const Ref<enchant_config> row = PrototypeStorage::Instance().dict_enchant_config.Get(itemId)) {
      onUpdateState_ShowOrHide(Img_OwnFlag, row->part == partID);
    }
  }

  int partID = 0;
};

}  // namespace

// SelectRecipe also listens to the item storage, so the counts and the button follow each change
// of the items without resetting the chosen recipe or the lock.
void RegisterMeltingShop_Suit(UIHandler& handlers) {
  using Panel = UIBinderMeltingShop_Suit;
  handlers.Panel<Panel>(UIPanelType::MeltingShop_Suit)
      .On(Panel::Btn_MakeEvt, &Panel::MakeSuit)
      .On(Panel::Btn_GoEvt, &Panel::GoToArenaShop)
      .On(Panel::Btn_Path1, &Panel::Path, 1)
      .On(Panel::Btn_Path2, &Panel::Path, 2)
      .On(Panel::Btn_Path3, &Panel::Path, 3)
      .Listen(Events::UpdateSlectedStatusBySelectSuitPaperSuit, &Panel::SelectRecipe)
      .Listen(Events::StorageMyItemInfoArr, &Panel::SelectRecipe);
  using Cost = UIBinderItemMeltPaperCost;
  handlers.Panel<Cost>(UIPanelType::ItemMeltPaperCost)
      .Listen(Events::StorageMyCharacterInfoGold, &Cost::UpdateCount)
      .Listen(Events::StorageMyCharacterInfoDiamond, &Cost::UpdateCount)
      .Listen(Events::StorageMyCharacterInfoOther, &Cost::UpdateCount)
      .Listen(Events::StorageMyItemInfoArr, &Cost::UpdateCount);
  using Part = UIBinderItemMeltSuitSelected;
  handlers.Panel<Part>(UIPanelType::ItemMeltSuitSelected).Listen(Events::MeltShowSelectRecipe, &Part::Select);
}

}  // namespace tavu
