// TowerAward, the box award of one tower layer, and TowerAttributeAward, every layer's attribute award, with its cell
// ItemAttributeAward.
#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/prototype_storage.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/rules/arena/arena_rules.h"
#include "game/rules/campaign/sky_tower_rules.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/campaign/campaign_keys.h"
#include "ui/features/campaign/campaign_panels.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

namespace Tower = UIFeatureSkyTower;

enum TowerAwardSlot {
  Btn_MakeSure = 1,
  Btn_Receive = 2,
  Img_SpecialAward = 3,
  Txt_SpecialAwardTitle = 4,
  Txt_SpecialAward = 5,
  Txt_NormalAward = 6,
  Lst_Awards = 7,
};
enum TowerAwardEvent { Close_TowerAward = 1, ReceieveAward_TowerAward = 2, Close1_TowerAward = 3 };

enum AttributeAwardSlot { Txt_Title = 1, Btn_Close = 2, Btn_AttributeMakeSure = 3, Lst_AwardDes = 4 };
enum AttributeAwardEvent { CloseTowerAttributeAward = 1, Close1_TowerAttributeAward = 2 };

enum ItemAttributeAwardSlot {
  Txt_ItemTitle = 1,
  Txt_Active = 2,
  Txt_AwardAttrDes = 3,
  Img_Active = 4,
  Txt_AwardAttrDesNotActive = 5,
};

constexpr int kSkyTowerTaskType = 21;
// Items of this range are never shown among a task's awards.
constexpr int kHiddenAwardsFirst = 790001;
// Both ends belong to the range: 790001 and 799999 are left out, 800000 is shown.
constexpr int kHiddenAwardsLast = 799999;
constexpr MessageId kAttribute{9258};
constexpr MessageId kAttributeAwardsTitle{9259};
constexpr MessageId kLayerOfFloor{9260};

/// A stat name and its value, or nothing.
std::vector<std::string> SplitAward(std::string_view desc) {
  // "Attack+50" gives "Attack" and "50". Text with no plus sign, or with two, gives an empty list,
  // so callers need only test for empty before using both parts.
  std::vector<std::string> parts = Split(desc, '+');
  if (parts.size() != 2) parts.clear();
  return parts;
}

// Needs exactly two parts, as SplitAward() returns when not empty; it indexes them without
// checking. Only the value is coloured, and the plus sign is dropped.
std::string AttributeText(const std::vector<std::string>& parts, std::string_view colour) {
  return DataParserHelper::getMessage(kAttribute) + parts[0] + "<color=" + std::string(colour) + ">" + parts[1] +
         "</color>";
}

/// One layer's box: its task, its awards and, for some layers, an attribute award; claimed once its task is done.
class UIBinderTowerAward final : public ClosableBinder {
 public:
  // Works from the row the layer's cell stored before loading this panel; without one, only the
  // confirm button gets its name. The attribute text is set before the task is looked up, so it
  // doesn't depend on the task being found.
  void OnStart() override {
    onUpdateName(Btn_MakeSure, Messages::kConfirm);
    config = TD::obj.Take<sky_tower_config>(kAwardRowKey);
    if (!config) return;
    if (const auto parts = SplitAward(config->desc); !parts.empty()) {
      onUpdateTxt(Txt_SpecialAward, AttributeText(parts, "#FFFF00FF"));
    }
    task = PrototypeStorage::Instance().dict_task_config.Get(config->task_id);
    // The task stays null here, and both UpdateReceiveBtnStatus() and ReceiveAward() test for that
    // and do nothing.
    if (!task) {
      LogError("no task for the tower layer ={}", config->id);
      return;
    }
    // A layer with an attribute award shows the special picture, any other the normal text. Both
    // texts receive the same task description, so this choice is the only difference between them.
    const bool special = !config->desc.empty();
    onUpdateState_ShowOrHide(Img_SpecialAward, special);
    onUpdateState_ShowOrHide(Txt_NormalAward, !special);
    onUpdateTxt(Txt_SpecialAwardTitle, task->task_desc);
    onUpdateTxt(Txt_NormalAward, task->task_desc);
    std::vector<Ref<Item>> items;
    for (const id_and_num& entry : DataParserHelper::getIdAndNumsFromString(task->award)) {
      if (entry.id >= kHiddenAwardsFirst && entry.id <= kHiddenAwardsLast) continue;
      Ref<Item> item = ItemManager::CreateItem(entry.id);
      // An id that yields no item is skipped, and the rest of the awards are still listed.
      if (!item) continue;
      item->Stack = entry.num;
      items.push_back(std::move(item));
    }
    onUpdateLst(Lst_Awards, items);
    UpdateReceiveBtnStatus();
  }

  // Runs at the start and on every tower refresh, so each branch sets both buttons and leaves
  // nothing over from the branch before. The claimed case is tested first because a claimed task
  // can still meet its condition and would otherwise be offered again. With a condition of 5, a
  // value of 4 leaves only the confirm button and 5 brings up the claim button.
  void UpdateReceiveBtnStatus() {
    if (!task) return;
    if (UIFeatureArena::CheckTaskFinished(task->id)) {
      // Being shown and being enabled are set separately: a claimed award keeps its button in
      // view, but disabled.
      onUpdateState(Btn_Receive, UIStateType::Show);
      onUpdateState(Btn_Receive, UIStateType::Disable);
      onUpdateName(Btn_Receive, Messages::kClaimed);
      onUpdateState(Btn_MakeSure, UIStateType::Hide);
    } else if (DataGetHelper::GetConditionValue(task->condition_type) < task->condition_num) {
      onUpdateState(Btn_Receive, UIStateType::Hide);
      onUpdateState(Btn_MakeSure, UIStateType::Show);
    } else {
      onUpdateState(Btn_Receive, UIStateType::Show);
      onUpdateState(Btn_Receive, UIStateType::Enable);
      onUpdateName(Btn_Receive, Messages::kClaim);
      onUpdateState(Btn_MakeSure, UIStateType::Hide);
    }
  }

  /// Sends nothing for a layer without a task.
  void ReceiveAward() {
    if (!config || !task) return;
    const bool special = !config->desc.empty();
    // The attributes are saved before the request goes out, so that the changes shown after the
    // reply are measured against the values from before the award.
    if (special) UIFeatureCommon::SaveCharacterAttribute();
    Protocol_activity::CompleteTask(task->id, kSkyTowerTaskType);
    // The panel closes only on the callback, not on the tap. Whether the layer is special is
    // captured by value, so the callback needn't read the row once the panel has closed.
    ProtocolManager::SetHttpCallback(this, [this, special] {
      OnBtnClose();
      if (special) UIFeatureCommon::ShowModifiedAttributePairStrings();
    });
  }

  // Both are null until OnStart() has found them, and either may stay so; the handlers check
  // before use.
  Ref<sky_tower_config> config;
  Ref<task_config> task;
};

/// Every layer that grants an attribute, and whether its box has been claimed.
class UIBinderTowerAttributeAward final : public ClosableBinder {
 public:
  void OnStart() override {
    onUpdateTxt(Txt_Title, kAttributeAwardsTitle);
    onUpdateName(Btn_AttributeMakeSure, Messages::kConfirm);
    // The list is filled once, on start; a later claim shows up because each cell listens for the
    // tower refresh itself.
    onUpdateLst(Lst_AwardDes, Tower::GetSkyTowerAttrAwardLstConfigLst());
  }
};

// One row of the attribute award list. Refresh() writes the texts for both states, so
// UpdateStatus() has only to switch which is visible when the box is claimed.
class UIBinderItemAttributeAward final : public ItemBinder<Ref<sky_tower_config>> {
 public:
  void Refresh() override {
    config = data;
    if (!config) return;
    onUpdateTxt(Txt_Active, Messages::kActivate);
    if (const auto parts = SplitAward(config->desc); !parts.empty()) {
      onUpdateTxt(Txt_AwardAttrDes, AttributeText(parts, "#EE7427FF"));
    }
    // The text for an unclaimed award keeps the description as written, plus sign included, and
    // needs no splitting.
    onUpdateTxt(Txt_AwardAttrDesNotActive, DataParserHelper::getMessage(kAttribute) + config->desc);
    // The floor's title is the message whose id lies tower_level past kFloorTitles, so floor 3
    // uses kFloorTitles + 3. It fills the first placeholder and the layer number the second.
    const std::string title = Replace(DataParserHelper::getMessage(kLayerOfFloor), "%num1%",
                                      DataParserHelper::getMessage(kFloorTitles + config->tower_level));
    onUpdateTxt(Txt_ItemTitle, Replace(title, "%num2%", ToText(config->sub_level)));
    UpdateStatus();
  }

  void UpdateStatus() {
    // The refresh event can call this directly, without Refresh() having set a row first.
    if (!config) return;
    const bool claimed = UIFeatureArena::CheckTaskFinished(config->task_id);
    onUpdateState_ShowOrHide(Img_Active, claimed);
    // The two texts share a place: the value once active, the whole award before.
    onUpdateState_ShowOrHide(Txt_AwardAttrDes, claimed);
    onUpdateState_ShowOrHide(Txt_AwardAttrDesNotActive, !claimed);
  }

  Ref<sky_tower_config> config;
};

}  // namespace

// Each of the two panels has two close events that do the same thing. The award panel and the list
// cells both follow the tower refresh, so a claim reaches whichever is open.
void RegisterTowerAward(UIHandler& handlers) {
  handlers.Panel<UIBinderTowerAward>(UIPanelType::TowerAward)
      .OnClose(Close_TowerAward)
      .On(ReceieveAward_TowerAward, &UIBinderTowerAward::ReceiveAward)
      .OnClose(Close1_TowerAward)
      .Listen(Events::SkyTownerRefresh, &UIBinderTowerAward::UpdateReceiveBtnStatus);
  handlers.Panel<UIBinderTowerAttributeAward>(UIPanelType::TowerAttributeAward)
      .OnClose(CloseTowerAttributeAward)
      .OnClose(Close1_TowerAttributeAward);
  handlers.Panel<UIBinderItemAttributeAward>(UIPanelType::ItemAttributeAward)
      .Listen(Events::SkyTownerRefresh, &UIBinderItemAttributeAward::UpdateStatus);
}

}  // namespace tavu
