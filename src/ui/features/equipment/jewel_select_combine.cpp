// JewelSelect_Combine and ItemJewelComposite: the combine steps of a jewel's line.
#include <algorithm>

#include "data/conditions/enum_condition_helper.h"
#include "data/conditions/message_ids.h"
#include "data/prototype_storage.h"
#include "game/actors/audio/audio_manager.h"
#include "game/character/player.h"
#include "game/player/items/inventory.h"
#include "game/player/items/inventory_manager.h"
#include "game/player/items/item_manager.h"
#include "game/player/player_manager.h"
#include "game/rules/common/costs.h"
#include "game/rules/guide_state.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/cells/item_common_item.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/equipment/equipment_common.h"
#include "ui/features/equipment/equipment_panels.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/module_guide.h"

namespace tavu {
namespace {

// Carries the list index of the pressed step from the cell to the panel, which needs it when the
// server's answer arrives.
constexpr std::string_view kPressedKey = "UI_JewelCombine_CurSelectJewelIdxInList";
constexpr MessageId kCombineTitle{13011};
constexpr MessageId kNeeds{9504};

/// Empty for an id that makes no jewel.
Ref<Jewel> MakeJewel(int id) {
  // The table is asked before an item is created, so callers can probe an id such as the next one
  // up and read null as "no such jewel".
  if (!PrototypeStorage::Instance().dict_jewel_config.Contains(id)) return nullptr;
  return ItemManager::CreateItem(id).As<Jewel>();
}

std::vector<Ref<Jewel>> BagJewels() {
  const Ref<Player> me = PlayerManager::LocalPlayer();
  return me ? me->InventoryMgr().jewelBag().GetItems<Jewel>() : std::vector<Ref<Jewel>>();
}

// Lists the steps by which jewels of the selected jewel's stat can be combined, starting from the
// best one in the bag. The cells send the requests and refresh their own counts; this panel
// rebuilds the list only when the first step was pressed.
class UIBinderJewelSelect_Combine final : public ClosableBinder {
 public:
  enum Slot { Lst_jewel = 1, Txt_Title = 2 };
  enum Event { onCloseJewelComposite = 1 };

  void OnStart() override {
    onUpdateTxt(Txt_Title, kCombineTitle);
    jewel_ = TD::obj.Get<Jewel>(kSelectedJewelKey);
    UpdateJewelList();
  }

  void UpdateJewelList() {
    if (!jewel_) return;
    std::vector<Ref<Jewel>> owned = BagJewels();
    // Leaves only the stat of the selected jewel, so that the ids counted down later belong to one
    // line.
    std::erase_if(owned, [&](const Ref<Jewel>& jewel) { return jewel->StatType != jewel_->StatType; });
    // CreateCombineJewelList takes the front element as the highest level, so this sort has to
    // come before it.
    std::ranges::stable_sort(owned, std::greater{}, &Jewel::JewelLevel);
    onUpdateLst(Lst_jewel, CreateCombineJewelList(owned));
  }

  /// After any answer: a combine of the top step may have made a new highest level.
  void CheckUpdateJewelList() {
    if (!TD::val.Contains(kPressedKey)) return;
    // Index 0 is the top step, the one whose result may outrank all jewels owned so far and so add
    // a row. A lower step changes only the counts, and the cells update those themselves.
    if (TD::val.Take<int>(kPressedKey) == 0) UpdateJewelList();
  }

 private:
  /// From the highest level that can be combined into, down to level 1.
  static std::vector<Ref<Jewel>> CreateCombineJewelList(const std::vector<Ref<Jewel>>& owned) {
    std::vector<Ref<Jewel>> steps;
    if (owned.empty()) return steps;
    const Ref<Jewel>& top = owned.front();
    // The steps list the jewel that is used up, so the top jewel is a step only if the next id
    // exists. At the end of a line the list starts one id lower.
    const int first = MakeJewel(top->Id + 1) ? top->Id : top->Id - 1;
    // Relies on the levels of a line having consecutive ids. For a top jewel with id 105 and level
    // 5 the bound is 100, so the steps run from 105, or from 104 if 106 does not exist, down to
    // 101.
    for (int id = first; id > top->Id - top->JewelLevel; --id) {
      if (const Ref<Jewel> step = MakeJewel(id)) steps.push_back(step);
    }
    return steps;
  }

  Ref<Jewel> jewel_;
};

// One combine step: data is the jewel used up, and target_, the next id, is the jewel made. The
// price and the number of lower jewels needed are both read from the target.
class UIBinderItemJewelCombine final : public ItemBinder<Ref<Jewel>> {
 public:
  enum Slot {
    Txt_LowerJewelCount = 8,
    Txt_Cost = 9,
    Btn_Composite = 10,
    SonItem_TarJewel = 11,
    SonItem_NeedJewel = 12,
    Txt_Combine = 13,
    Txt_Need = 14
  };
  enum Event { onJewelComposite = 1 };

  void Refresh() override {
    onUpdateName(Btn_Composite, Messages::kCombine);
    onUpdateTxt(Txt_Combine, Messages::kCombine);
    onUpdateTxt(Txt_Need, kNeeds);
    if (!data) return;
    onUpdateSonItem(SonItem_NeedJewel, data);
    // Assigned before the check, so a cell refreshed with a jewel that has no next level loses its
    // former target, and a press on it does nothing.
    target_ = MakeJewel(data->Id + 1);
    if (!target_) return;
    onUpdateSonItem(SonItem_TarJewel, target_);
    UIFeatureCommon::SetCostTxt(insID, Txt_Cost, ENUM_CONDITION_GOLD, target_->UpgradeCost);
    UpdateNeedItemCountAndCost();
  }

  void UpdateNeedItemCountAndCost() {
    if (!data || !target_) return;
    const std::vector<Ref<Jewel>> bag = BagJewels();
    // The step's jewel was created from the table and is not the one in the bag, so the owned
    // amount is looked up by id. No match counts as 0.
    const auto held = std::ranges::find(bag, data->Id, &Jewel::Id);
    const int owned = held == bag.end() ? 0 : (*held)->Stack;
    const int needed = target_->UpgradeCount;
    onUpdateTxt(Txt_LowerJewelCount, ToText(owned) + "/" + ToText(needed));
    // With 2 held and 3 needed the text is "2/3" in red and the button is disabled; from 3 held it
    // turns green and the button is enabled. Gold is not part of this test and is checked on the
    // press.
    onUpdateColor(Txt_LowerJewelCount, owned < needed ? Color{1, 0, 0, 1} : Color{0, 1, 0, 1});
    onUpdateState(Btn_Composite, owned < needed ? UIStateType::Disable : UIStateType::Enable);
  }

  void JewelCompositeButton() {
    // A step without both jewels combines nothing.
    if (!data || !target_) return;
    // Set ahead of the gold check because both outcomes play a sound of their own.
    AudioManager::Instance().Skip_Default_Button_Sound = true;
    // Stored before the request goes out, so that CheckUpdateJewelList finds it when the answer
    // comes.
    TD::val.Set(kPressedKey, curIdxInList());
    if (!UIFeatureCommon::CheckCostMoneyEnough(ENUM_CONDITION_GOLD, target_->UpgradeCost, true)) {
      AudioManager::Instance().PlayUISE(UISound::kRefuse);
      return;
    }
    // The request names the jewel used up, not the result: for a target with id 106 it sends 105.
    Protocol_character::JewelCombine(target_->Id - 1);
    AudioManager::Instance().PlayUISE(UISound::kConfirm);
    const Handle<Module_Guide> guide = Module_Guide::Instance();
    // The guide step is reported on the press itself, without waiting for the combine's answer,
    // and only while its group is not complete.
    if (guide && !guide->CheckHasComplete(kCombineGuideGroup)) {
      guide->LastCompleteGroupId = kCombineGuideGroup;
      Protocol_character::GuideComplete(kCombineGuideStep);
    }
  }

 private:
  Ref<Jewel> target_;
};

}  // namespace

void RegisterJewelSelect_Combine(UIHandler& handlers) {
  using Panel = UIBinderJewelSelect_Combine;
  handlers.Panel<Panel>(UIPanelType::JewelSelect_Combine)
      .OnClose(Panel::onCloseJewelComposite)
      .Listen(Events::ServerJewelCombine, &Panel::CheckUpdateJewelList);
  using Cell = UIBinderItemJewelCombine;
  // A successful combine makes the cells recount the bag in place. The panel listens to the same
  // event for any answer and decides there whether the list itself must change.
  handlers.Panel<Cell>(UIPanelType::ItemJewelComposite)
      .On(Cell::onJewelComposite, &Cell::JewelCompositeButton)
      .OnSuccess(Events::ServerJewelCombine, &Cell::UpdateNeedItemCountAndCost);
}

}  // namespace tavu
