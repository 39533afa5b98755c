// StampSell, StampSellSelectSetting and ItemStampInStampSell: the spare stamps, chosen by hand or by quality, sold at
// once for the sell currency.
#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>

#include "data/conditions/data_get_helper.h"
#include "data/conditions/data_parser_helper.h"
#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/prototype_storage.h"
#include "game/player/items/item.h"
#include "game/player/items/item_manager.h"
#include "game/rules/character/emblems_and_stamps.h"
#include "game/rules/common/colors.h"
#include "game/rules/common/lookups.h"
#include "game/rules/equipment/slots.h"
#include "game/rules/pet/roster.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/science/science_panels.h"
#include "ui/features/science/stamp_common.h"
#include "ui/framework/panel.h"
#include "ui/modules/hud/vals_change_tip.h"

namespace tavu {
namespace {

// Lets the player mark spare stamps and sell the marked ones in one request. The choice lives on
// the `TD::obj` blackboard and not in a panel: one list of stamp ids, one of qualities. A cell
// flips its own id in the first list, while the settings panel edits the second and rebuilds the
// first from it on closing. Both then broadcast `UpdateSelectedStatusInSellStamp`, on which the
// sell window adds up its yield again and the cells redraw their marks. The lists must be written
// before the broadcast, since the listeners read them back, and both are removed when the sell
// window ends.
constexpr std::string_view kSelectedKey = "SellStamps_InStampSell";
constexpr std::string_view kQualitiesKey = "SellStampsClass_InStampSell";
constexpr MessageId kNothingChosen{10794};

using Ids = std::vector<int>;

/// Shared with the blackboard, not copied: every cell reads it on each change.
Ref<Ids> Selection() { return TD::obj.Get<Ids>(kSelectedKey); }
// No value means that no quality has been flipped since the sell window opened; an empty list
// means that all were flipped off again. `OnBtnClose` treats the two apart.
std::optional<Ids> Qualities() {
  if (!TD::obj.Contains(kQualitiesKey)) return std::nullopt;
  return TD::obj.Value<Ids>(kQualitiesKey);
}

/// The spare stamps as the list's values, in one allocation: growing the list would take ten for 500 stamps.
AnyList SpareStampValues() {
  const std::vector<Ref<stamp_info>> spare = UIFeatureChara::GetSellStampInfoList();
  AnyList values;
  values.reserve(spare.size());
  for (const Ref<stamp_info>& stamp : spare) values.emplace_back(stamp);
  return values;
}

bool Holds(const Ids& ids, int id) { return std::ranges::find(ids, id) != ids.end(); }

/// Flips `id` in the list under `key`, making the list if there is none; says whether it is in now.
bool FlipIn(std::string_view key, int id) {
  // The edit is made on a local copy and stored with `Set`. With {5, 7} stored, flipping 7 stores
  // {5} and returns false; flipping it again stores {5, 7} and returns true. A list that becomes
  // empty stays under its key.
  Ids ids = TD::obj.Contains(key) ? TD::obj.Value<Ids>(key) : Ids();
  const bool had = Holds(ids, id);
  if (had) {
    std::erase(ids, id);
  } else {
    // New ids go to the end, so a selection made by hand is sent for sale in the order it was
    // picked.
    ids.push_back(id);
  }
  TD::obj.Set(key, ids);
  return !had;
}

// Holds no state of its own: the totals and the request are built from the blackboard each time,
// so a change made by a cell or by the settings panel needs no copying here.
class UIBinderStampSell final : public ClosableBinder {
 public:
  enum Slot {
    Txt_Title = 1,
    Lst_Stamps = 2,
    Txt_SellGetTitle = 3,
    Img_SellGetIcon = 4,
    Txt_SellGetNum = 5,
    Txt_OwnTitle = 6,
    Img_OwnIcon = 7,
    Txt_OwnNum = 8,
    Btn_SellMore = 9,
    Btn_Sell = 10,
  };
  enum Event { Close_StampSell = 1, SellMore_StampSell = 2, Sell_StampSell = 3 };

  void OnStart() override {
    const std::string icon = UIFeatureCommon::GetItemIcon(SellItem());
    onUpdateImg(Img_OwnIcon, icon);
    onUpdateImg(Img_SellGetIcon, icon);
    onUpdateTxt(Txt_Title, Messages::kSellStamps);
    onUpdateTxt(Txt_SellGetTitle, MessageId{10754});
    onUpdateTxt(Txt_OwnTitle, MessageId{10755});
    onUpdateName(Btn_SellMore, MessageId{10756});
    onUpdateName(Btn_Sell, MessageId{10757});
    onUpdateLst(Lst_Stamps, SpareStampValues());
    UpdateOwn();
  }

  // Without this the next opening would start with old ids marked, perhaps of stamps already sold,
  // and with old qualities switched on.
  void OnEnd() override {
    TD::obj.Remove(kSelectedKey);
    TD::obj.Remove(kQualitiesKey);
  }

  // Shows what the selection would bring beside what the player owns. Only entries of the sell
  // item count; other items in a row's `sell` text are passed over. Three selected stamps of one
  // kind and level whose row gives 20 make 60, with the row read once.
  void UpdateOwn() {
    const int item = SellItem();
    int total = 0;
    if (const Ref<Ids> selected = Selection()) {
      // Each id once through the records, and each kind and level once through the level rows.
      std::unordered_multimap<int, const stamp_info*> stamps;
      // The map holds plain pointers into the stored records, so it must not outlive this call.
      for (const Ref<stamp_info>& stamp : DataStorage::Instance().my_stamp_info_arr) stamps.emplace(stamp->id, &*stamp);
      std::map<std::pair<int, int>, int> yields;
      const auto yield = [&](const stamp_info& stamp) {
        // The 0 goes in before the row is looked up, so a kind and level without a row is
        // remembered as yielding nothing and is not searched for again.
        const auto [at, fresh] = yields.try_emplace({stamp.stamp_id, stamp.level}, 0);
        if (!fresh) return at->second;
        if (const Ref<stamp_level_config> row =
                UIFeatureChara::GetStampLevelConfigByStampIdAndStampLevel(stamp.stamp_id, stamp.level)) {
          for (const id_and_num& entry : DataParserHelper::getIdAndNumsFromString(row->sell)) {
            if (entry.id == item) at->second += entry.num;
          }
        }
        return at->second;
      };
      for (const int id : *selected) {
        // A selected id that no longer has a record gives an empty range and adds nothing.
        const auto [first, last] = stamps.equal_range(id);
        for (auto it = first; it != last; ++it) total += yield(*it->second);
      }
    }
    onUpdateTxt(Txt_SellGetNum, total);
    onUpdateTxt(Txt_OwnNum, DataGetHelper::GetConditionValue(item));
  }

  void DoSellMore() { UIHub::LoadUI(UIPanelType::StampSellSelectSetting); }

  // Sends the ids as one comma-separated text, such as "12,15,31". The selection stays as it is
  // until the reply, when `StampSellCallBack` drops it.
  void DoSell() {
    const Ref<Ids> selected = Selection();
    if (!selected || selected->empty()) return ShowTip(kNothingChosen);
    std::vector<std::string> pieces;
    for (const int id : *selected) pieces.push_back(ToText(id));
    Protocol_character::StampSell(Join(pieces, ","));
    ProtocolManager::SetHttpCallback(this, &UIBinderStampSell::StampSellCallBack);
  }

  void StampSellCallBack() {
    // Goes before the refill, because cells read the selection as they are filled and must not
    // find the sold ids. The chosen qualities stay, so the settings panel still shows them after a
    // sale.
    TD::obj.Remove(kSelectedKey);
    onUpdateLst(Lst_Stamps, SpareStampValues());
    UpdateOwn();
  }

 private:
  static int SellItem() { return PrototypeStorage::Instance().s_profession_setting->stamp_sell_item; }
};

// Flips change only the list of qualities; the selected ids are worked out once, on closing, so
// the sell window's total does not move while this panel is open.
class UIBinderStampSellSelectSetting final : public UIBinder {
 public:
  enum Slot {
    Txt_Green = 1,
    Txt_Blue = 2,
    Txt_Purple = 3,
    Txt_Orange = 4,
    Tog_Green = 5,
    Tog_Blue = 6,
    Tog_Purple = 7,
    Tog_Orange = 8,
    Btn_MakeSure = 9,
  };
  enum Event {
    Close_StampSellSelectSetting = 1,
    MakeSure_StampSellSelectSetting = 2,
    Tog_Green_StampSellSelectSetting = 3,
    Tog_Blue_StampSellSelectSetting = 4,
    Tog_Purple_StampSellSelectSetting = 5,
    Tog_Orange_StampSellSelectSetting = 6,
  };
  // Compared with a stamp's `rare` on closing, so these must be the numbers that the stamp records
  // use.
  static constexpr int kGreen = 2, kBlue = 3, kPurple = 4;

  void OnStart() override {
    // The sell window it opens over is taller: hidden while this shows, none of its ribbon, rows or buttons stands
    // round it. Its choice shows on that window once this closes.
    UIHub::HidePanel(UIPanelType::StampSell);
    onUpdateTxt(Txt_Green, MessageId{10758});
    onUpdateTxt(Txt_Blue, MessageId{10759});
    onUpdateTxt(Txt_Purple, MessageId{10760});
    onUpdateTxt(Txt_Orange, MessageId{10761});
    onUpdateName(Btn_MakeSure, Messages::kConfirm);
    UpdateToggleStatus();
  }

  // Undoes the `HidePanel` of `OnStart`; without it the sell window would stay hidden.
  void OnEnd() override { UIHub::ShowPanel(UIPanelType::StampSell); }

  void UpdateToggleStatus() {
    const Ids chosen = Qualities().value_or(Ids());
    for (const auto [toggle, quality] : kToggles) onUpdateToggle(toggle, Holds(chosen, quality));
  }

  void FlipGreen() { Flip(Tog_Green, kGreen); }
  void FlipBlue() { Flip(Tog_Blue, kBlue); }
  void FlipPurple() { Flip(Tog_Purple, kPurple); }
  void FlipOrange() { Flip(Tog_Orange, kOrange); }

  /// Closing, by either button, applies the choice: the stamps of the chosen qualities replace any picked by hand.
  void OnBtnClose() override {
    if (const std::optional<Ids> chosen = Qualities()) {
      const std::vector<Ref<stamp_info>> spare = UIFeatureChara::GetSellStampInfoList();
      Ids selected;
      // The ids come grouped in the order the qualities were chosen: {3, 2} puts all stamps of
      // quality 3 before those of quality 2. A quality stands in the list at most once, so no
      // stamp is added twice.
      for (const int quality : *chosen) {
        for (const Ref<stamp_info>& stamp : spare) {
          if (stamp->rare == quality) selected.push_back(stamp->id);
        }
      }
      TD::obj.Set(kSelectedKey, selected);
    } else if (TD::obj.Contains(kSelectedKey)) {
      // With no quality ever flipped, a selection made by hand is emptied too. If there was none,
      // no key is created.
      TD::obj.Set(kSelectedKey, Ids());
    }
    UINotifyMgr::Broadcast(Events::UpdateSelectedStatusInSellStamp);
    Close();
  }

 private:
  static constexpr std::pair<int, int> kToggles[] = {
      {Tog_Green, kGreen}, {Tog_Blue, kBlue}, {Tog_Purple, kPurple}, {Tog_Orange, kOrange}};

  // The toggle is drawn from what `FlipIn` stored, so the picture cannot drift from the list.
  void Flip(int toggle, int quality) { onUpdateToggle(toggle, FlipIn(kQualitiesKey, quality)); }
};

class UIBinderItemStampInStampSell final : public ItemBinder<Ref<stamp_info>> {
 public:
  enum Slot {
    Img_Icon = 1,
    Img_IconOverlay = 2,
    Txt_Name = 3,
    Txt_Grade = 4,
    Txt_Attr = 5,
    Tog_Selected = 6,
    Txt_PosName = 7,
    Img_Frame = 8,
    Img_Quality1 = 9,
  };
  enum Event { Tog_ItemStampInStampSell = 1 };

  void Refresh() override {
    stampinfo = data;
    if (!stampinfo) return;
    StampLook{.icon = Img_Icon, .frame = Img_Frame, .grade = Img_Quality1, .overlay = Img_IconOverlay, .name = Txt_Name}
        .Show(*this, stampinfo->stamp_id, "+" + ToText(stampinfo->level) + " ");
    onUpdateTxt(Txt_Grade, StampGradeName(stampinfo->tier_level));
    const Ref<stamp_config> kind = UIFeatureChara::GetStampConfigByStampId(stampinfo->stamp_id);
    onUpdateTxt(Txt_PosName, kind ? StampPartName(kind->part) : std::string());
    const Ref<stamp_level_config> row =
        UIFeatureChara::GetStampLevelConfigByStampIdAndStampLevel(stampinfo->stamp_id, stampinfo->level);
    onUpdateTxt(Txt_Attr, row ? FirstAttribute(row->attrib) : std::string());
    // A reused cell may carry the mark of its former stamp. An empty `shown_` equals neither true
    // nor false, so the next `ShowSelected` is sure to draw.
    shown_.reset();
    UpdateSelectedStatus();
  }

  /// Every slot is set above, the mark too, so a closing sale's cells wait for the next sale to refill them.
  bool RefillsWholly() const override { return true; }
  // Lets go of the record; `UpdateSelectedStatus` and `TogSelect` both allow for a cell without a
  // stamp.
  void OnEnd() override { data = stampinfo = nullptr; }

  void UpdateSelectedStatus() {
    const Ref<Ids> selected = Selection();
    ShowSelected(stampinfo && selected && Holds(*selected, stampinfo->id));
  }

  void TogSelect() {
    if (!stampinfo) return;
    // The cell marks itself before the broadcast, so when its own listener runs, `shown_` already
    // matches and nothing is drawn twice.
    ShowSelected(FlipIn(kSelectedKey, stampinfo->id));
    UINotifyMgr::Broadcast(Events::UpdateSelectedStatusInSellStamp);
  }

  Ref<stamp_info> stampinfo;

 private:
  /// Every cell hears each change of the selection; only those whose mark changes redraw it.
  void ShowSelected(bool selected) {
    if (shown_ == selected) return;
    shown_ = selected;
    onUpdateToggle(Tog_Selected, selected);
  }

  std::optional<bool> shown_;
};

}  // namespace

// The sell window and the cells listen to the same event, which ties them together without either
// knowing the other; the settings panel only sends it.
void RegisterStampSell(UIHandler& handlers) {
  using Sell = UIBinderStampSell;
  handlers.Panel<Sell>(UIPanelType::StampSell)
      .OnClose(Sell::Close_StampSell)
      .On(Sell::SellMore_StampSell, &Sell::DoSellMore)
      .On(Sell::Sell_StampSell, &Sell::DoSell)
      .Listen(Events::UpdateSelectedStatusInSellStamp, &Sell::UpdateOwn);
  using Setting = UIBinderStampSellSelectSetting;
  handlers.Panel<Setting>(UIPanelType::StampSellSelectSetting)
      .OnClose(Setting::Close_StampSellSelectSetting)
      .OnClose(Setting::MakeSure_StampSellSelectSetting)
      .On(Setting::Tog_Green_StampSellSelectSetting, &Setting::FlipGreen)
      .On(Setting::Tog_Blue_StampSellSelectSetting, &Setting::FlipBlue)
      .On(Setting::Tog_Purple_StampSellSelectSetting, &Setting::FlipPurple)
      .On(Setting::Tog_Orange_StampSellSelectSetting, &Setting::FlipOrange);
  using Cell = UIBinderItemStampInStampSell;
  handlers.Panel<Cell>(UIPanelType::ItemStampInStampSell)
      .On(Cell::Tog_ItemStampInStampSell, &Cell::TogSelect)
      .Listen(Events::UpdateSelectedStatusInSellStamp, &Cell::UpdateSelectedStatus);
}

}  // namespace tavu
