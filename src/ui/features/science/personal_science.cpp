// PersonalScience, ItemScienceInPersonalScience and ScienceDetail: the techs, learnt and not, unlocked and raised.
#include <algorithm>
#include <cstddef>
#include <optional>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/prototype_storage.h"
#include "engine/gui/layout.h"
#include "engine/gui/rect_transform.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/rules/common/lookups.h"
#include "game/rules/science/science_rules.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/common/helpers/jump_to.h"
#include "ui/features/common/helpers/shared_keys.h"
#include "ui/features/common/helpers/ui_feature_common.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/science/cell_picture.h"
#include "ui/features/science/science_panels.h"
#include "ui/framework/panel.h"
#include "ui/modules/guide/module_guide.h"
#include "ui/widgets/lists/list_base.h"

namespace tavu {
namespace {

using namespace UIFeaturePersonalScience;

// Carries the tech from the pressed cell to the detail panel.
constexpr std::string_view kTechKey = "TechId_InPersonalScience";
constexpr const char* kResearchKey = "1048";

std::string LevelText(int level) { return DataParserHelper::getMessage(Messages::kLevelWord) + ToText(level); }
// A level row with id 12 gives "83_12", so each level of a tech has a marker key of its own.
std::string TipKey(const tech_level_config& row) { return "83_" + ToText(row.id); }

// The page of techs. UpdateLst divides them between one or two lists and sets the row height
// first; the floating box follows the broadcasts that cells send on a long press.
class UIBinderPersonalScience final : public ClosableBinder {
 public:
  enum Slot {
    Lst_Learnt = 1,
    Lst_Locked = 2,
    Txt_Intro = 3,
    Txt_Research = 4,
    Txt_Back = 5,
    Con_Floating = 6,
    Txt_FloatingLevel = 7,
    Txt_FloatingName = 8,
    Txt_FloatingDescription = 9,
    Img_ResearchDot = 10,
    Txt_Title = 11,
    Txt_LockedTitle = 12,
    Con_Locked = 13,
  };
  enum Event { ShowRule_PersonalScience = 1, Close_PersonalScience = 2, GraduateScience_PersonalScience = 3 };

  void OnStart() override {
    onUpdateTxt(Txt_Title, MessageId{13120});
    onUpdateTxt(Txt_Intro, MessageId{10369});
    onUpdateTxt(Txt_Research, MessageId{10368});
    onUpdateTxt(Txt_Back, Messages::kBack);
    onUpdateTxt(Txt_LockedTitle, MessageId{10832});
    UpdateLst();
    onUpdateState(Con_Floating, UIStateType::Hide);
    // OnEnd removes the marker with these same three arguments.
    UIFeatureNew::Instance().Add(GraduateNew, insID, Img_ResearchDot);
  }

  void OnEnd() override { UIFeatureNew::Instance().Remove(GraduateNew, insID, Img_ResearchDot); }

  // Fills the lists at the start and again after each successful level-up, when a tech may have
  // moved from locked to learnt.
  void UpdateLst() {
    std::vector<int> learnt = GetUnLockedTechConfigId();
    // A save may keep a tech the tree no longer has: it has nothing to show.
    std::erase_if(learnt, [](int id) { return !GetTechConfigById(id); });
    const std::vector<int> locked = GetLockedTechConfigId();
    // The locked techs' heading and list leave the first list the room of both.
    const bool twoLists = !learnt.empty() && !locked.empty();
    // With nothing learnt, the locked techs take the first list and the second stays hidden, so
    // the page does not open on an empty list.
    const std::vector<int> first = GetSortedTechConfigId(learnt.empty() ? locked : learnt);
    // Runs before the list is filled, so that new cells are built at the right height. With two
    // lists it passes 0 techs, which gives 0 rows to grow and brings the phone height back.
    ShareAddedHeight(twoLists ? 0 : first.size());
    onUpdateLst(Lst_Learnt, first);
    onUpdateState_ShowOrHide(Lst_Locked, twoLists);
    onUpdateState_ShowOrHide(Con_Locked, twoLists);
    if (twoLists) onUpdateLst(Lst_Locked, GetSortedTechConfigId(locked));
  }

  /// A single list's rows share what a taller screen adds to the page while a phone shows them whole, so their cards
  /// grow rather than leave it bare under them.
  void ShareAddedHeight(std::size_t techs) {
    const Handle<ListBase> list = GetComponent<ListBase>(Lst_Learnt);
    // The column that holds both lists: the first one's own height depends on whether the second shows.
    const Handle<UIHolder> holder = UIHub::GetHolder(insID);
    const Handle<SceneObject> column = holder ? holder->Object().FindInTree("Techs") : Handle<SceneObject>();
    const Handle<gui::RectTransform> rect = column ? column->GetComponent<gui::RectTransform>() : nullptr;
    if (!list || !rect) return;
    // Taken from the list once, on the first call: later the list's own itemHeight may already
    // include growth, and starting from that would add it twice.
    if (!phoneRowHeight_) phoneRowHeight_ = list->itemHeight;
    const int columns = list->LineColumns();
    // Also keeps the division below from dividing by zero.
    if (*phoneRowHeight_ <= 0 || columns <= 0) return;
    const auto perLine = static_cast<std::size_t>(columns);
    // Rounds up to full lines: 7 techs in 3 columns give (7 + 2) / 3 = 3 rows, and 0 techs give 0.
    const int rows = static_cast<int>((techs + perLine - 1) / perLine);
    const float added = gui::TemplateLayout::Growth(*rect).y;
    // Only rows that a phone's view holds whole grow; more scroll there, and so they do here. Alone, the list's view
    // is the column's height, though the second list may still take its share until the next layout.
    const Handle<gui::RectTransform> view =
        list->scrollView ? list->scrollView->GetComponent<gui::RectTransform>() : nullptr;
    if (!view) return;
    // The room left under the rows on a phone. Replacing the view's height with the column's and
    // taking off the growth gives the phone's space: with 100 free in a view of 700, a column of
    // 900 and 200 added, it is 100 + 900 - 700 - 200 = 100, so the rows fit.
    const float phoneRoom = list->RoomBeyondLines(rows, *phoneRowHeight_) + rect->Height() - view->Height() - added;
    const bool wholeOnPhone = phoneRoom >= 0;
    // Passing 0 rows means that none of them shares the added height.
    list->ShareAddedHeight(*phoneRowHeight_, added, wholeOnPhone ? rows : 0);
    // The cells already built keep the height they were given, as when the first tech learnt splits the list.
    list->SetItemHeight(list->itemHeight);
  }

  // Fills the floating box for the tech under a long press. A tech not learnt is described by its
  // first level.
  void ShowDetail(int techid) {
    const Ref<tech_config> tech = GetTechConfigById(techid);
    if (!tech) return;
    onUpdateTxt(Txt_FloatingName, tech->name);
    const Ref<tech_info> learnt = GetTechInfoById(techid);
    const int level = learnt ? learnt->level : 1;
    onUpdateTxt(Txt_FloatingLevel, LevelText(level));
    if (const Ref<tech_level_config> row = GetTechLevelConfigById(techid, level)) {
      onUpdateTxt(Txt_FloatingDescription, row->description);
    }
    // Shown last, once the texts belong to this tech.
    onUpdateState(Con_Floating, UIStateType::Show);
  }

  void HideDetail() { onUpdateState(Con_Floating, UIStateType::Hide); }

  void ToGraduateScience() {
    UIFeatureCommon::OpenFeature(UIPanelType::ScienceGraduateSchool);
    // A guide that is playing moves on to its next step, as opening this feature is what it was
    // waiting for at this point.
    if (const Handle<Module_Guide> guide = Module_Guide::Instance(); guide && guide->isPlaying()) guide->GoNext();
  }

  const std::string GraduateNew = kResearchKey;
  // Empty until ShareAddedHeight first finds its list and column.
  std::optional<float> phoneRowHeight_;
};

// One tech's card. UpdateUI shows its learnt or locked side, the marker for the next step and the
// bar of what that step costs; OnPress sorts out the kinds of touch.
class UIBinderItemScienceInPersonalScience final : public ItemBinder<int> {
 public:
  enum Slot {
    Con_Learnt = 1,
    Con_Locked = 2,
    Txt_Level = 3,
    Txt_Name = 4,
    Prg_Cost = 5,
    Img_CostFill = 6,
    Img_UnlockDot = 7,
    Txt_Unlock = 8,
    Img_LevelUpDot = 9,
    Txt_LevelUp = 10,
    Img_Icon = 11,
    Img_LockedIcon = 12,
  };
  enum Event { ShowDetail_ItemScienceInPersonalScience = 1 };

  void Refresh() override {
    tech_id = data;
    // The picture takes what a taller cell adds to its row, kept within the card's width.
    FitCellPicture(insID, "Picture", kPhoneCellHeight, kPhonePicture, kPhoneCellWidth - kCardPaddingX);
    onUpdateTxt(Txt_Unlock, Messages::kUnlock);
    onUpdateTxt(Txt_LevelUp, Messages::kLevelUp);
    UpdateUI();
  }

  void OnEnd() override { Unbind(); }

  // The cell's size and its picture's side on a phone, as the template sets them.
  static constexpr float kPhoneCellWidth = 220;
  static constexpr float kPhoneCellHeight = 244;
  static constexpr float kPhonePicture = 110;
  static constexpr float kCardPaddingX = 8;

  // Runs again on a collected research and on changes of gold or items, so it first hides both
  // dots and drops the old keys, then builds everything from the current data.
  void UpdateUI() {
    const Ref<tech_config> tech = GetTechConfigById(tech_id);
    if (!tech) return;
    for (const int slot : {Img_UnlockDot, Img_LevelUpDot}) onUpdateState(slot, UIStateType::Hide);
    onUpdateImg(Img_Icon, tech->icon);
    onUpdateImg(Img_LockedIcon, tech->icon);
    onUpdateTxt(Txt_Name, tech->name);
    const Ref<tech_info> learnt = GetTechInfoById(tech_id);
    onUpdateState_ShowOrHide(Con_Learnt, learnt != nullptr);
    onUpdateState_ShowOrHide(Con_Locked, learnt == nullptr);
    const int level = learnt ? learnt->level : 1;
    // Must come before new keys are written: a key overwritten here could no longer be removed.
    Unbind();
    const Ref<tech_level_config> current = GetTechLevelConfigById(tech_id, level);
    // The row whose cost is due. At level 3 it is row 4; a tech not learnt pays for row 1, which
    // is also its current one, so unlocking is treated as reaching level 1.
    const Ref<tech_level_config> next = learnt ? GetTechLevelConfigById(tech_id, level + 1) : current;
    // At most one marker is added: unlocking for a locked tech, the next level for a learnt one,
    // and none at the top level.
    if (!learnt && current) {
      UnLockNewKey = TipKey(*current);
      UIFeatureNew::Instance().Add(UnLockNewKey, insID, Img_UnlockDot);
    } else if (learnt && next) {
      LevelUpNewKey = TipKey(*next);
      UIFeatureNew::Instance().Add(LevelUpNewKey, insID, Img_LevelUpDot);
    }
    onUpdateTxt(Txt_Level, LevelText(level));
    // No row above means the top level, where there is nothing left to pay for.
    if (!next) return onUpdateState(Prg_Cost, UIStateType::Hide);
    const std::vector<id_and_num>& costs = DataParserHelper::getIdAndNumsFromString(next->cost);
    if (!current || costs.empty()) return;
    const int held = DataGetHelper::GetConditionValue(costs.front().id);
    // Holding exactly the cost is enough: 5 of 5 takes the first picture, 4 of 5 the second.
    onUpdateImg(Img_CostFill, held >= costs.front().num ? "UI_Progress_006_G" : "UI_Progress_006_O");
    onUpdateProgress(Prg_Cost, held, costs.front().num);
    onUpdateState(Prg_Cost, UIStateType::Show);
  }

  // A long press shows the floating box through a broadcast to the page, and letting go or sliding
  // off hides it. A normal click opens the full detail.
  void OnPress(Btn_EvtTyp kind) {
    switch (kind) {
      case Btn_EvtTyp::LongPress_MouseDown:
        return NotifyMgr::Broadcast(Events::ShowScienceDetailInPersonalScience, tech_id);
      case Btn_EvtTyp::LongPress_MouseUp:
      case Btn_EvtTyp::LongPress_MouseOutside:
        return NotifyMgr::Broadcast(Events::HideScienceDetailInPersonalScience);
      case Btn_EvtTyp::NormalClick:
        // Set before the panel loads, because its OnStart reads the key and stops early without
        // it.
        TD::val.Set(kTechKey, tech_id);
        UIHub::LoadUI(UIPanelType::ScienceDetail);
        return;
      default:
        return;
    }
  }

  int tech_id = 0;
  // The keys under which this cell's markers were added; empty means that none is there.
  std::string UnLockNewKey;
  std::string LevelUpNewKey;

 private:
  // Removes each marker from the dot it was added for. Clearing the keys makes a second call
  // harmless.
  void Unbind() {
    if (!UnLockNewKey.empty()) UIFeatureNew::Instance().Remove(UnLockNewKey, insID, Img_UnlockDot);
    if (!LevelUpNewKey.empty()) UIFeatureNew::Instance().Remove(LevelUpNewKey, insID, Img_LevelUpDot);
    UnLockNewKey.clear();
    LevelUpNewKey.clear();
  }
};

// The detail of one tech, with its current and next level, the cost and the button that unlocks or
// raises it. UpdateUI rebuilds the view from the data, while the effect and the tip are left to
// the request's callback.
class UIBinderScienceDetail final : public ClosableBinder {
 public:
  enum Slot {
    Img_Icon = 1,
    Txt_Level = 2,
    Txt_Name = 3,
    Txt_Description = 4,
    Txt_Next = 5,
    Img_CostIcon = 6,
    Prg_Cost = 7,
    Btn_LevelUp = 8,
    Txt_AtTop = 9,
    Btn_Unlock = 10,
    Txt_Cost = 11,
    Txt_Condition = 12,
    Con_Effect = 13,
    Con_Enough = 14,
    Txt_Title = 15,
  };
  enum Event {
    Close_ScienceDetail = 1,
    ToNeedSource_ScienceDetail = 2,
    UnLock_ScienceDetail = 3,
    LevelUp_ScienceDetail = 4
  };

  void OnStart() override {
    onUpdateTxt(Txt_Title, MessageId{13121});
    // With no tech chosen only the title is set, and tech_id stays 0.
    if (!TD::val.Contains(kTechKey)) return;
    tech_id = TD::val.Get(kTechKey, 0);
    onUpdateTxt(Txt_AtTop, MessageId{10362});
    onUpdateName(Btn_LevelUp, Messages::kLevelUp);
    onUpdateName(Btn_Unlock, Messages::kUnlock);
    for (const int slot : {Con_Effect, Con_Enough}) onUpdateState(slot, UIStateType::Hide);
    UpdateUI();
  }

  // Gives back the item made by ToNeedSource, if the player ever asked for it.
  void OnEnd() override {
    if (Costitem) Costitem->Recycle();
  }

  // Shows one of three views: top level, ready to pay, or held back by a condition. It runs at the
  // start, after a level-up and on changes of gold, items or the character's level, so each view
  // also hides what the others may have shown.
  void UpdateUI() {
    const Ref<tech_config> tech = GetTechConfigById(tech_id);
    if (!tech) return;
    onUpdateImg(Img_Icon, tech->icon);
    onUpdateTxt(Txt_Name, tech->name);
    const Ref<tech_info> learnt = GetTechInfoById(tech_id);
    haveUnLocked = learnt != nullptr;
    const int level = learnt ? learnt->level : 1;
    const Ref<tech_level_config> current = GetTechLevelConfigById(tech_id, level);
    // Both unlocking and raising read their cost and condition from `next`; for a tech not learnt
    // that is the row of level 1.
    const Ref<tech_level_config> next = learnt ? GetTechLevelConfigById(tech_id, level + 1) : current;
    onUpdateTxt(Txt_Level, LevelText(level));
    if (!current) return;
    onUpdateTxt(Txt_Description, current->description);
    if (!next) {
      // The cost's icon goes with its bar: nothing more is paid at the top.
      for (const int slot :
           {Prg_Cost, Txt_Condition, Btn_LevelUp, Btn_Unlock, Con_Enough, Txt_Cost, Txt_Next, Img_CostIcon}) {
        onUpdateState(slot, UIStateType::Hide);
      }
      onUpdateState(Txt_AtTop, UIStateType::Show);
      return;
    }
    // Undoes the top-level view for the parts that it hid and that every other view needs.
    onUpdateState(Txt_AtTop, UIStateType::Hide);
    onUpdateState(Img_CostIcon, UIStateType::Show);
    onUpdateTxt(Txt_Next, DataParserHelper::getMessage(Messages::kNext) + next->description);
    onUpdateState(Prg_Cost, UIStateType::Show);
    const std::vector<id_and_num>& costs = DataParserHelper::getIdAndNumsFromString(next->cost);
    int held = 0;
    if (!costs.empty()) {
      // Kept in fields because ToNeedSource uses the same item and amount after this method has
      // returned.
      CostItemId = costs.front().id;
      CostItemNum = costs.front().num;
      held = DataGetHelper::GetConditionValue(CostItemId);
    }
    // A row without a condition counts as met, and its text is then hidden.
    if (next->condition.empty() || DataGetHelper::CheckConditionString(next->condition)) {
      onUpdateState(Txt_Condition, UIStateType::Hide);
      if (!costs.empty()) {
        onUpdateImg(Img_CostIcon, UIFeatureCommon::GetItemIcon(CostItemId));
        // Unlocking and raising have separate buttons, and exactly one of them is shown.
        const int shown = haveUnLocked ? Btn_LevelUp : Btn_Unlock;
        onUpdateState(haveUnLocked ? Btn_Unlock : Btn_LevelUp, UIStateType::Hide);
        onUpdateState(shown, UIStateType::Show);
        // Comes after Show, so that being able to pay or not is the last state the button gets.
        // With a cost of 10, holding 10 enables it and holding 9 does not.
        onUpdateState(shown, held >= CostItemNum ? UIStateType::Enable : UIStateType::Disable);
        onUpdateState_ShowOrHide(Con_Enough, held >= CostItemNum);
      }
    } else {
      // An unmet condition takes the place of the buttons, even when the player holds enough to
      // pay.
      onUpdateState(Txt_Condition, UIStateType::Show);
      for (const int slot : {Btn_LevelUp, Btn_Unlock, Con_Enough}) onUpdateState(slot, UIStateType::Hide);
      std::string text;
      for (const std::string& line :
           DataParserHelper::getAllConditionsDesctription(next->condition, DataParserHelper::ConditionText::Base)) {
        text += line;
      }
      onUpdateTxt(Txt_Condition, text);
    }
    if (!costs.empty()) {
      onUpdateProgress(Prg_Cost, held, CostItemNum);
      // The bar and this text stay visible under an unmet condition too; 3 held for a cost of 10
      // reads "3/10".
      onUpdateTxt(Txt_Cost, ToText(held) + "/" + ToText(CostItemNum));
    }
  }

  // Opens the panel for the material that the next level costs. An id of 0 means that UpdateUI has
  // found no cost so far, so there is nothing to open.
  void ToNeedSource() {
    if (CostItemId == 0) return;
    const Ref<Item> item = ItemManager::CreateItem(CostItemId);
    if (!item) return;
    // The item carries the amount needed, not the amount held.
    item->Stack = CostItemNum;
    // The item from an earlier press is given back only once its replacement exists.
    if (Costitem) Costitem->Recycle();
    Costitem = item;
    // Stored before the panel opens, as this is the only way the item is handed over here.
    TD::obj.Set(kMaterialKey, item);
    UIFeatureCommon::OpenFeature(UIPanelType::EquipLevelupMeterial);
  }

  // Serves both buttons, since the request names just the tech and unlocking is the step to level
  // 1.
  void LevelUp() {
    Protocol_character::TechLevelUp(tech_id);
    ProtocolManager::SetHttpCallback(this, &UIBinderScienceDetail::TechLevelUpCallBack);
  }

  // Adds only the tip and the effect; the texts and the button follow from ServerTechLevelUp,
  // which runs UpdateUI.
  void TechLevelUpCallBack() {
    const Ref<tech_info> learnt = GetTechInfoById(tech_id);
    if (!learnt) return;
    // A level of 1 after the request can only mean that the tech was just unlocked, because
    // raising starts from 1.
    ShowTip(learnt->level == 1 ? Messages::kUnlocked : Messages::kLevelledUp);
    onUpdateState(Con_Effect, UIStateType::Hide);
    // Shown after being hidden, so the effect plays again on each level gained in a row.
    onUpdateState(Con_Effect, UIStateType::Show);
  }

  int tech_id = 0;
  bool haveUnLocked = false;
  int CostItemId = 0;
  int CostItemNum = 0;
  Ref<Item> Costitem;
};

}  // namespace

// Ties the events to the methods. The page rebuilds its lists on a level-up, the cells follow
// collected research, gold and items, and the detail sends its unlock and level-up events to the
// same method.
void RegisterPersonalScience(UIHandler& handlers) {
  using Panel = UIBinderPersonalScience;
  handlers.Panel<Panel>(UIPanelType::PersonalScience)
      .On(Panel::ShowRule_PersonalScience,
          [] {
            TD::val.Set("PersonalScienceRule", 1);
            UIHub::LoadUI(UIPanelType::Rule);
          })
      .OnClose(Panel::Close_PersonalScience)
      .On(Panel::GraduateScience_PersonalScience, &Panel::ToGraduateScience)
      .Listen(Events::ShowScienceDetailInPersonalScience, &Panel::ShowDetail)
      .Listen(Events::HideScienceDetailInPersonalScience, &Panel::HideDetail)
      .OnSuccess(Events::ServerTechLevelUp, &Panel::UpdateLst);
  using Cell = UIBinderItemScienceInPersonalScience;
  handlers.Panel<Cell>(UIPanelType::ItemScienceInPersonalScience)
      .On(Cell::ShowDetail_ItemScienceInPersonalScience, &Cell::OnPress)
      .OnSuccess(Events::ServerTechResearchLoot, &Cell::UpdateUI)
      // Gold or items won, sold or spent elsewhere while the page is open move the bars that they pay.
      .Listen(Events::StorageMyCharacterInfoGold, &Cell::UpdateUI)
      .Listen(Events::StorageMyItemInfoArr, &Cell::UpdateUI);
  using Detail = UIBinderScienceDetail;
  handlers.Panel<Detail>(UIPanelType::ScienceDetail)
      .OnClose(Detail::Close_ScienceDetail)
      .On(Detail::ToNeedSource_ScienceDetail, &Detail::ToNeedSource)
      .On(Detail::UnLock_ScienceDetail, &Detail::LevelUp)
      .On(Detail::LevelUp_ScienceDetail, &Detail::LevelUp)
      .OnSuccess(Events::ServerTechLevelUp, &Detail::UpdateUI)
      // The same for the detail's bar and button, and the level that the last step waits for.
      .Listen(Events::StorageMyCharacterInfoGold, &Detail::UpdateUI)
      .Listen(Events::StorageMyItemInfoArr, &Detail::UpdateUI)
      .Listen(Events::StorageMyCharacterInfoLevel, &Detail::UpdateUI);
}

}  // namespace tavu
