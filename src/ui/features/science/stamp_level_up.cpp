// StampLevelUp: one stamp's level beside the next, what the step costs, and the step itself.
#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/rules/character/emblems_and_stamps.h"
#include "game/rules/common/colors.h"
#include "game/rules/equipment/slots.h"
#include "game/rules/maze/plunder_rules.h"
#include "game/tips/tips_manager.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/science/science_panels.h"
#include "ui/features/science/stamp_common.h"
#include "ui/framework/panel.h"

namespace tavu {
namespace {

constexpr int kLevelUpTip = 127;

// Shows one stamp at its present and its next level. UpdateStampInfo does all the drawing and
// starts over from the player's data each time, so it serves the opening, a change in the items
// and the reply to a level-up alike.
class UIBinderStampLevelUp final : public ClosableBinder {
 public:
  enum Slot {
    Txt_Title = 1,
    Img_Icon = 2,
    Img_Iconoverlay = 3,
    Txt_Name = 4,
    Txt_CurrentLevelTitle = 5,
    Txt_CurrentLevel = 6,
    Txt_NextLevelTitle = 7,
    Txt_NextLevel = 8,
    Lst_CurrentAttrs = 9,
    Lst_NextAttrs = 10,
    Btn_Stronger = 11,
    Txt_CostTitle = 12,
    Txt_Max = 13,
    Txt_MaxLevel = 14,
    Lst_CostItems = 15,
    Img_Frame = 16,
    Img_Quality1 = 17,
  };
  enum Event { Close_StampLevelUp = 1, Stronger_StampLevelUp = 2 };

  void OnStart() override {
    // The detail it opens over is taller: hidden while this shows, none of its rim or buttons peeks out under it.
    UIHub::HidePanel(UIPanelType::StampDetail);
    onUpdateTxt(Txt_Title, MessageId{10777});
    onUpdateTxt(Txt_CostTitle, Messages::kLevelUpCost);
    onUpdateTxt(Txt_Max, Messages::kAtHighestLevel);
    onUpdateTxt(Txt_MaxLevel, Messages::kAtHighestLevel);
    onUpdateName(Btn_Stronger, Messages::kStampLevelUp);
    onUpdateTxt(Txt_CurrentLevelTitle, Messages::kStampLevel);
    onUpdateTxt(Txt_NextLevelTitle, MessageId{9359});
    if (!TD::val.Contains(kLevelUpStampKey)) return;
    // Kept in a member, as the later redraws and the request need the id long after the opening.
    InstanceId = TD::val.Take(kLevelUpStampKey);
    UpdateStampInfo();
  }

  // Gives back the cost items this panel holds and shows the detail that OnStart hid.
  void OnEnd() override {
    for (const Ref<Item>& item : costItems_) item->Recycle();
    costItems_.clear();
    UIHub::ShowPanel(UIPanelType::StampDetail);
  }

  void UpdateStampInfo() {
    const Ref<stamp_info> stamp = DataStorage::Instance().my_stamp_info_arr.Find(&stamp_info::id, InstanceId);
    // Without the stamp in the list, the panel keeps what it last showed.
    if (!stamp) return;
    onUpdateTxt(Txt_CurrentLevel, "+" + ToText(stamp->level));
    StampLook{.icon = Img_Icon, .frame = Img_Frame, .grade = Img_Quality1, .overlay = Img_Iconoverlay, .name = Txt_Name}
        .Show(*this, stamp->stamp_id);
    // A level without its row shows no attributes, and its button stays disabled: there is no price to pay.
    current_ = UIFeatureChara::GetStampLevelConfigByStampIdAndStampLevel(stamp->stamp_id, stamp->level);
    AttrList = current_ ? StampAttributeLines(current_->attrib) : StampLines();
    onUpdateLst(Lst_CurrentAttrs, AttrList);
    const std::vector<id_and_num>& costs =
        DataParserHelper::getIdAndNumsFromString(current_ ? std::string_view(current_->cost) : std::string_view());
    const id_and_num first = costs.empty() ? id_and_num{} : costs.front();
    // Looks at the first cost entry only: with a first cost of 20 and 25 held, the tip for this
    // slot and level is reported as read. The button below is stricter and needs the whole cost to
    // be met.
    if (current_ && DataGetHelper::GetConditionValue(first.id) >= first.num) {
      Protocol_character::TipsRead(kLevelUpTip, TipsManager::getTipsArgStr(stamp->slot, stamp->level));
    }
    // A stamp at level 4 looks up the row of level 5; no such row means it is at its highest
    // level.
    nextcf = UIFeatureChara::GetStampLevelConfigByStampIdAndStampLevel(stamp->stamp_id, stamp->level + 1);
    const bool next = nextcf != nullptr;
    // The two groups of slots are opposites, and both are set on each redraw, so the step that
    // reaches the highest level swaps the next level and its cost for the two notes.
    for (const int slot : {Txt_NextLevelTitle, Txt_NextLevel, Lst_NextAttrs, Lst_CostItems, Btn_Stronger}) {
      onUpdateState_ShowOrHide(slot, next);
    }
    for (const int slot : {Txt_Max, Txt_MaxLevel}) onUpdateState_ShowOrHide(slot, !next);
    // Items from an earlier redraw stay in costItems_ here, behind a hidden list, until OnEnd
    // recycles them.
    if (!next) return;
    onUpdateTxt(Txt_NextLevel, "+" + ToText(stamp->level + 1));
    NextAttrList = StampAttributeLines(nextcf->attrib);
    onUpdateLst(Lst_NextAttrs, NextAttrList);
    // The old items are recycled before the assignment drops the references to them; after it they
    // could no longer be reached.
    for (const Ref<Item>& item : costItems_) item->Recycle();
    costItems_ = current_ ? UIFeaturePlunder::GetItemsByIdAndNumString(current_->cost) : std::vector<Ref<Item>>();
    onUpdateLst(Lst_CostItems, costItems_);
    UpdateStrongerStatus();
  }

  // The price of a step stands in the row of the level it starts from, so going from 4 to 5 is
  // paid by the cost in row 4. No row means no price, and the button is disabled.
  void UpdateStrongerStatus() {
    const bool held = current_ && DataGetHelper::CheckConditionString(current_->cost);
    onUpdateState(Btn_Stronger, held ? UIStateType::Enable : UIStateType::Disable);
  }

  // Sends the instance id alone, not the level or the cost. The first call has to precede the
  // request, as the callback shows the changed attributes.
  void DoStronger() {
    UIFeatureCommon::SaveCharacterAttribute();
    Protocol_character::StampLevelUp(InstanceId);
    ProtocolManager::SetHttpCallback(this, &UIBinderStampLevelUp::StampLevelUpCallBack);
  }

  // Redraws at the new level, which also checks the button again, now against the next step's
  // cost.
  void StampLevelUpCallBack() {
    UIFeatureCommon::ShowModifiedAttributePairStrings();
    UpdateStampInfo();
  }

  StampLines AttrList;
  StampLines NextAttrList;
  int InstanceId = 0;
  Ref<stamp_level_config> nextcf;

 private:
  // Null when the stamp's present level has no row; each use tests it first.
  Ref<stamp_level_config> current_;
  // Held by this panel, which has to call Recycle on each item before letting go of it.
  std::vector<Ref<Item>> costItems_;
};

}  // namespace

// Listens to the item list as well, since gaining or spending the cost items changes whether the
// button may be pressed.
void RegisterStampLevelUp(UIHandler& handlers) {
  using Panel = UIBinderStampLevelUp;
  handlers.Panel<Panel>(UIPanelType::StampLevelUp)
      .OnClose(Panel::Close_StampLevelUp)
      .On(Panel::Stronger_StampLevelUp, &Panel::DoStronger)
      .Listen(Events::StorageMyItemInfoArr, &Panel::UpdateStampInfo);
}

}  // namespace tavu
