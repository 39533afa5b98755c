// StampMain and ItemStampInStampMain: the six stamp slots, the stats of the worn stamps and the set bonuses in force.
#include <algorithm>

#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "engine/core/ordered_map.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/rules/character/emblems_and_stamps.h"
#include "game/rules/equipment/slots.h"
#include "ui/events.h"
#include "ui/features/common/root/markers.h"
#include "ui/features/science/cell_picture.h"
#include "ui/features/science/science_panels.h"
#include "ui/features/science/stamp_common.h"
#include "ui/framework/panel.h"
#include "ui/widgets/lists/list_base.h"

namespace tavu {
namespace {

// A slot cell's size and its stamp's side on a phone, as the template sets them, and the widest stamp its cell's
// width leaves room for beside its neighbours: three a line, or two, where the gaps between them are wider.
constexpr float kPhoneCellWidth = 200;
constexpr float kPhoneCellHeight = 220;
constexpr float kPhoneStampSide = 150;
constexpr float kWidestStampSide = 190;
constexpr float kWidestStampSideTwoALine = 240;
// The lines of slots where the card is tall enough to hold them.
constexpr int kTallLines = 3;

class UIBinderStampMain final : public ClosableBinder {
 public:
  enum Slot {
    Txt_Title = 1,
    Btn_Close = 2,
    Lst_Slots = 3,
    Txt_StatsTitle = 4,
    Lst_Stats = 5,
    Txt_SetsTitle = 6,
    Lst_Sets = 7,
    Btn_Sell = 8,
    Txt_NoStats = 9,
    Txt_NoSets = 10,
  };
  enum Event { Close_StampMain = 1, Close1_StampMain = 2, Disable_StampMain = 3, info_StampMain = 4 };

  void OnStart() override {
    onUpdateTxt(Txt_Title, Messages::kStamps);
    onUpdateName(Btn_Close, Messages::kBack);
    onUpdateName(Btn_Sell, Messages::kSellStamps);
    onUpdateTxt(Txt_StatsTitle, MessageId{10748});
    onUpdateTxt(Txt_SetsTitle, MessageId{10749});
    onUpdateTxt(Txt_NoStats, MessageId{10814});
    onUpdateTxt(Txt_NoSets, MessageId{10815});
    StampPos.clear();
    for (int slot = 1; slot <= kStampSlots; ++slot) StampPos.push_back(slot);
    FitLines();
    UpdateUI();
  }

  // The boxes below follow their lines, so the card's room changes as stamps are worn, sold or taken off.
  void OnUpdate() override {
    const Handle<ListBase> list = GetComponent<ListBase>(Lst_Slots);
    if (list && list->RoomBeyondLines(0, 0) != fittedRoom) FitLines();
  }

  /// The card takes all the room above the boxes. Where that holds a third line, the slots stand two a line, as three
  /// lines of larger stamps fill a tall card where two would stand far apart; the lines share what room is left, so
  /// neither the card nor the backdrop round it holds a bare band.
  void FitLines() {
    const Handle<ListBase> list = GetComponent<ListBase>(Lst_Slots);
    if (!list) return;
    if (phoneColumns == 0) phoneColumns = list->columns;
    fittedRoom = list->RoomBeyondLines(0, 0);
    // The cells are sized by the list, not by their template, once it knows both sides.
    if (list->itemWidth <= 0) list->itemWidth = kPhoneCellWidth;
    const bool twoALine = list->RoomBeyondLines(kTallLines, kPhoneCellHeight) >= 0;
    list->columns = twoALine ? kStampSlots / kTallLines : phoneColumns;
    const int lines = (kStampSlots + list->columns - 1) / list->columns;
    const float room = std::max(list->RoomBeyondLines(lines, kPhoneCellHeight), 0.0f);
    list->SetItemHeight(kPhoneCellHeight + room / static_cast<float>(lines));
    widestStamp = twoALine ? kWidestStampSideTwoALine : kWidestStampSide;
    FitStamps();
  }

  /// A taller cell holds a larger stamp.
  void FitStamps() const {
    for (const int cell : cells) FitCellPicture(cell, "Btn_Slot", kPhoneCellHeight, kPhoneStampSide, widestStamp);
  }

  void UpdateUI() {
    cells = onUpdateLst(Lst_Slots, StampPos);
    FitStamps();
    PropList.clear();
    Effects.clear();
    SuitEffectList.clear();
    const auto& stamps = DataStorage::Instance().my_stamp_info_arr;
    for (const Ref<stamp_info>& stamp : stamps) {
      if (stamp->slot <= 0) continue;
      const Ref<stamp_level_config> row =
          UIFeatureChara::GetStampLevelConfigByStampIdAndStampLevel(stamp->stamp_id, stamp->level);
      if (!row) continue;
      for (const id_and_num& attribute : DataParserHelper::getIdAndNumsFromString(row->attrib)) {
        const auto found = std::ranges::find(Effects, attribute.id, &std::pair<int, int>::first);
        if (found == Effects.end()) {
          Effects.emplace_back(attribute.id, attribute.num);
          continue;
        }
        // A merged attribute moves to the end.
        const int sum = found->second + attribute.num;
        Effects.erase(found);
        Effects.emplace_back(attribute.id, sum);
      }
    }
    for (const auto& [id, amount] : Effects) {
      PropList.emplace_back(UIFeatureChara_Equip::GetPaperAttrName(id), ToText(amount));
    }
    onUpdateLst(Lst_Stats, PropList);
    onUpdateState_ShowOrHide(Txt_NoStats, PropList.empty());

    OrderedMap<int, int> placed;
    for (const Ref<stamp_info>& stamp : stamps) {
      if (stamp->slot <= 0) continue;
      const Ref<stamp_config> kind = UIFeatureChara::GetStampConfigByStampId(stamp->stamp_id);
      if (kind && kind->tier >= 1) ++placed[kind->tier];
    }
    for (const auto& [tier, count] : placed) {
      if (count < kSetSize) continue;
      int lowest = 0;
      for (const Ref<stamp_info>& stamp : stamps) {
        if (stamp->slot < 1) continue;
        const Ref<stamp_config> kind = UIFeatureChara::GetStampConfigByStampId(stamp->stamp_id);
        if (!kind || kind->tier != tier) continue;
        if (lowest == 0 || lowest > stamp->tier_level) lowest = stamp->tier_level;
      }
      const Ref<stamp_tier_config> row = UIFeatureChara::GetStampTierConfigByStampTierIdAndLevel(tier, lowest);
      if (!row) continue;
      for (const DataParserHelper::id_and_str& bonus : DataParserHelper::GetIdAndNumStrFromString(row->attrib)) {
        SuitEffectList.emplace_back(UIFeatureChara_Equip::GetPaperAttrName(bonus.id), bonus.numStr);
      }
    }
    onUpdateLst(Lst_Sets, SuitEffectList);
    onUpdateState_ShowOrHide(Txt_NoSets, SuitEffectList.empty());
  }

  void DoDisable() { UIHub::LoadUI(UIPanelType::StampSell); }

  void Showinfo() {
    TD::val.Set("RuleInfo_Stamp", 1);
    UIHub::LoadUI(UIPanelType::Rule);
  }

  std::vector<int> StampPos;
  std::vector<int> cells;
  int phoneColumns = 0;
  float fittedRoom = -1;
  float widestStamp = kWidestStampSide;
  std::vector<std::pair<int, int>> Effects;
  std::vector<std::pair<std::string, std::string>> PropList;
  std::vector<std::pair<std::string, std::string>> SuitEffectList;
};

class UIBinderItemStampInStampMain final : public ItemBinder<int> {
 public:
  enum Slot {
    Con_Empty = 1,
    Img_Icon = 2,
    Img_IconOverlay = 3,
    Txt_Level = 4,
    Txt_Grade = 5,
    Con_Stamp = 6,
    Img_New = 7,
    Img_Frame = 8,
    Img_Quality1 = 9,
    Con_Grade = 10,
    Txt_Part = 11,
  };
  enum Event { AddOrDetail_ItemStampInStampMain = 1 };

  void Refresh() override {
    slotid = data;
    NewKey = "1060_" + ToText(slotid);
    UIFeatureNew::Instance().Add(NewKey, insID, Img_New);
    onUpdateTxt(Txt_Part, StampPartName(slotid));
    UpdateUI();
  }

  void OnEnd() override {
    if (!NewKey.empty()) UIFeatureNew::Instance().Remove(NewKey, insID, Img_New);
  }

  void UpdateUI() {
    stampInstanceId = StampInSlot(slotid);
    if (stampInstanceId < 1) {
      onUpdateState(Img_Icon, UIStateType::Hide);
      onUpdateState(Con_Empty, UIStateType::Show);
      onUpdateState(Con_Stamp, UIStateType::Hide);
      onUpdateState(Con_Grade, UIStateType::Hide);
      return;
    }
    onUpdateState(Con_Empty, UIStateType::Hide);
    onUpdateState(Img_Icon, UIStateType::Show);
    onUpdateState(Con_Stamp, UIStateType::Show);
    for (const Ref<stamp_info>& stamp : DataStorage::Instance().my_stamp_info_arr) {
      if (stamp->slot <= 0 || stamp->id != stampInstanceId) continue;
      onUpdateTxt(Txt_Level, "+" + ToText(stamp->level));
      const Ref<stamp_config> kind = UIFeatureChara::GetStampConfigByStampId(stamp->stamp_id);
      onUpdateState_ShowOrHide(Con_Grade, !(kind && kind->tier == 0));
      onUpdateTxt(Txt_Grade, StampGradeName(stamp->tier_level));
      StampLook{.icon = Img_Icon, .frame = Img_Frame, .grade = Img_Quality1, .overlay = Img_IconOverlay}.Show(
          *this, stamp->stamp_id);
    }
  }

  void DoAddOrDetail() {
    if (stampInstanceId == 0) {
      TD::val.Set(kSelectStampSlotKey, slotid);
      UIHub::LoadUI(UIPanelType::SelectStamp);
    } else {
      TD::val.Set(kStampDetailSlotKey, slotid);
      UIHub::LoadUI(UIPanelType::StampDetail);
    }
  }

  int slotid = 0;
  int stampInstanceId = 0;
  std::string NewKey;
};

}  // namespace

void RegisterStampMain(UIHandler& handlers) {
  using Main = UIBinderStampMain;
  handlers.Panel<Main>(UIPanelType::StampMain)
      .OnClose(Main::Close_StampMain)
      .OnClose(Main::Close1_StampMain)
      .On(Main::Disable_StampMain, &Main::DoDisable)
      .On(Main::info_StampMain, &Main::Showinfo)
      .Listen(Events::StorageMyStampInfoArr, &Main::UpdateUI);
  using Cell = UIBinderItemStampInStampMain;
  handlers.Panel<Cell>(UIPanelType::ItemStampInStampMain)
      .On(Cell::AddOrDetail_ItemStampInStampMain, &Cell::DoAddOrDetail)
      .Listen(Events::StorageMyStampInfoArr, &Cell::UpdateUI)
      .OnSuccess(Events::ServerStampToSlot, &Cell::UpdateUI);
}

}  // namespace tavu
