// DefensiveSetting, the three squads that defend the player's maze against raiders, and its trap; with its round
// cells, ItemRound_InDefensiveSetting, their unit places, ItemMyCurrentWarrors_InDefensiveSetting, and the roster's
// cells, ItemMyWarrors_InDefensiveSetting.
#include "ui/features/maze/defensive_setting.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/conditions/message_ids.h"
#include "data/data_storage.h"
#include "data/temp_data.h"
#include "engine/core/text.h"
#include "game/rules/battle/battle_rules.h"
#include "game/rules/maze/plunder_rules.h"
#include "game/rules/maze/plunder_squads.h"
#include "net/http_manager.h"
#include "net/protocol_manager.h"
#include "protocol/requests.h"
#include "ui/events.h"
#include "ui/features/maze/medicinal.h"
#include "ui/features/maze/plunder_units.h"
#include "ui/framework/panel.h"
#include "ui/framework/ui_notify_mgr.h"
#include "ui/modules/hud/vals_change_tip.h"
#include "ui/widgets/lists/ui_list.h"

namespace tavu {
namespace {

using namespace PlunderPanels;
using UIFeaturePlunder::MyRound;
using UIFeaturePlunder::MyRoundInfo;

constexpr MessageId kTitle{13084}, kTrap{13191}, kAuto{9358}, kSave{10120}, kPlacesLeft{10121}, kDetails{211006};
constexpr MessageId kSevenPlaced{10122}, kRoundFull{10123}, kLeftOut{10133}, kRoundEmpty{10134};
constexpr MessageId kSaved{10135};
// The chosen squad, counted from 1. The panel sets it on opening and removes it on closing; the
// round cells and the roster read it in between.
constexpr const char* kSelectedRound = "SelectRound_DefensiveSetting";
constexpr const char* kTrapKey = "UsedDeBufMedicinalId_InMedicial";
constexpr int kRoundAnimations = 1, kNoClips = 0;

void Tip(MessageId text) { UIHudText_ValsChangeTip::Instance().Show(Message(text)); }

int SelectRound() { return TD::val.Get(kSelectedRound, 1); }

// Looks through every squad, not just the chosen one, since a unit may defend in one squad at a
// time.
bool Placed(int unit) {
  return std::ranges::any_of(MyRound, [unit](const MyRoundInfo& round) { return std::ranges::count(round.ids, unit); });
}

/// Out of every squad; the later units of its squad move up and the squad keeps its places.
void TakeOut(int unit) {
  // With squad {5, 8, 3} and unit 5, the squad becomes {8, 3, kEmpty}. The padding matters because
  // DoSelect looks for a free place among the existing entries and doesn't lengthen the squad.
  for (MyRoundInfo& round : MyRound) {
    const auto removed = std::ranges::remove(round.ids, unit);
    // Counted before the erase, which invalidates both iterators.
    const std::ptrdiff_t gone = std::distance(removed.begin(), removed.end());
    round.ids.erase(removed.begin(), removed.end());
    round.ids.insert(round.ids.end(), gone, kEmpty);
  }
}

class UIBinderDefensiveSetting final : public ClosableBinder {
 public:
  enum Slot {
    Lst_Rounds = 1,
    Lst_Warrors = 2,
    Btn_Save = 3,
    Txt_LeftCanUseWarrors = 4,
    Img_NoMedicinal = 5,
    Txt_Medicinal = 6,
    Img_MedicinalIcon = 7,
    Txt_Title = 8,
    Txt_Array = 9,
  };
  enum Event {
    Close_DefensiveSetting = 1,
    SaveSetting_DefensiveSetting = 2,
    DoArray_DefensiveSetting = 3,
    Medicinal_DefensiveSetting = 4
  };

  void OnStart() override {
    onUpdateTxt(Txt_Title, kTitle);
    onUpdateTxt(Txt_Medicinal, kTrap);
    onUpdateTxt(Txt_Array, kAuto);
    onUpdateName(Btn_Save, kSave);
    // Set before the lists are filled, because the round cells compare themselves with it as they
    // refresh.
    TD::val.Set(kSelectedRound, 1);
    // Loads MyRound, the shared working copy that every edit here changes directly. It has to come
    // before both lists, whose cells read it.
    UIFeaturePlunder::InitMyRoundInfo();
    UpdateRounds();
    onUpdateLst(Lst_Warrors, UIFeaturePlunder::GetAllMyWarrors());
    InitMedicinal();
  }

  void OnEnd() override {
    TD::val.Remove(kSelectedRound);
    TD::val.Remove(kTrapKey);
  }

  void UpdateRounds() {
    // The round cards come in with their own clips as the panel opens; a later filling, after a unit placed or taken
    // out, leaves them standing, or every tap would blink them out and bring them in again.
    if (const auto rounds = GetComponent<UIList>(Lst_Rounds))
      rounds->group4Anim = opened_ ? kNoClips : kRoundAnimations;
    opened_ = true;
    onUpdateLst(Lst_Rounds, MyRound);
    const int placed = UIFeaturePlunder::GetMyCurrentDefensiveWarrorCount();
    onUpdateState_ShowOrHide(Txt_LeftCanUseWarrors, placed < UIFeaturePlunder::DefensiveMaxUnit);
    // With a maximum of 7 and 5 placed the text counts 2 more; at the maximum it is hidden instead
    // of showing 0.
    if (placed < UIFeaturePlunder::DefensiveMaxUnit) {
      onUpdateTxt(Txt_LeftCanUseWarrors,
                  Replace(Message(kPlacesLeft), "%num%", ToText(UIFeaturePlunder::DefensiveMaxUnit - placed)));
    }
  }

  // Runs on opening and again after an item was used with success, so a newly laid trap replaces
  // the one shown.
  void InitMedicinal() {
    const Ref<character_maze_info>& maze = DataStorage::Instance().my_character_maze_info;
    const bool laid = maze && !maze->maze_buff_trap.empty();
    if (laid) {
      const int trap = ParseInt(maze->maze_buff_trap, 0);
      if (const Ref<buff_config> buff = UIFeatureBattle::GetBuffConfigByBuffId(trap))
        onUpdateImg(Img_MedicinalIcon, buff->icon);
      TD::val.Set(kTrapKey, trap);
    }
    onUpdateState_ShowOrHide(Img_MedicinalIcon, laid);
    onUpdateState_ShowOrHide(Img_NoMedicinal, !laid);
  }

  // A full defence is saved at once. Otherwise no squad may be empty, and the player is asked
  // first if a unit that could still be placed is left out.
  void SaveSetting() {
    if (pending_ > 0) return;
    if (UIFeaturePlunder::GetMyCurrentDefensiveWarrorCount() >= UIFeaturePlunder::DefensiveMaxUnit)
      return SyncSetting();
    for (const MyRoundInfo& round : MyRound) {
      if (std::ranges::none_of(round.ids, [](int unit) { return unit >= 0; })) return Tip(kRoundEmpty);
    }
    int pets = 0;
    // Ids from 1 up count as pets. An id of 0 fills a place, as the test above shows, but isn't a
    // pet.
    for (const MyRoundInfo& round : MyRound)
      pets += static_cast<int>(std::ranges::count_if(round.ids, [](int unit) { return unit >= 1; }));
    // Pets with a friend_id belong to the friend and aren't expected in the defence.
    const int own = static_cast<int>(std::ranges::count_if(
        DataStorage::Instance().my_pet_info_arr, [](const Ref<pet_info>& pet) { return pet->friend_id == 0; }));
    // With 4 own pets, 4 placed and the character placed too, nobody is left and no question is
    // needed; with 3 placed the player is asked.
    if (pets >= own && Placed(kCharacter)) return SyncSetting();
    // The dialog is answered after this method has returned, so the callback holds a reference to
    // the panel.
    Ask(kLeftOut, [self = RefTo(this)] { self->SyncSetting(); });
  }

  /// Saved once all three squads are: until then Save waits, and a squad not saved keeps the panel and its edits.
  void SyncSetting() {
    // Checked again, because the dialog's confirmation comes here without passing SaveSetting's
    // own check.
    if (pending_ > 0) return;
    // Set in full before the first request, so that an early reply can't bring the count to 0
    // while others are unsent. It counts on MyRound holding kRounds squads, one reply for each.
    pending_ = kRounds;
    failed_ = lost_ = false;
    onUpdateState(Btn_Save, UIStateType::Disable);
    for (const MyRoundInfo& round : MyRound) {
      const auto slot = [&round](std::size_t place) { return place < round.ids.size() ? round.ids[place] : kEmpty; };
      // Each squad is a setting of its own, such as maze_unit_2 for the second. A squad with fewer
      // than three entries sends kEmpty for the places it lacks.
      Protocol_character::SyncSetting("maze_unit_" + ToText(round.RoundIndex), slot(0), slot(1), slot(2), 0, 0);
      ProtocolManager::SetHttpCallback(this, [this] { Answered(true); }, [this] { Answered(false); });
    }
  }

  /// Only a reply that never came has no error record of its own to show.
  void NoteSyncReply(int code) {
    // Replies that come while no save is under way are ignored. For the last squad this has to run
    // before Answered, which brings pending_ to 0 and reads lost_.
    if (pending_ > 0 && code == HttpManager::kTransportFailure) lost_ = true;
  }

  void ToMedicinal() {
    // The mode goes in before the panel is loaded, so that it is there when the panel starts.
    TD::val.Set(kMedicinalModeKey, kTrapMode);
    UIHub::LoadUI(UIPanelType::Medicinal);
  }

  void DoArray() {
    UIFeaturePlunder::AutoSetDefenceArray();
    UpdateRounds();
    // The roster is filled again because its cells listen for removals alone and would keep their
    // old marks after an automatic arrangement.
    onUpdateLst(Lst_Warrors, UIFeaturePlunder::GetAllMyWarrors());
  }

 private:
  void Answered(bool saved) {
    // One failure spoils the whole save. If the replies are saved, failed, saved, pending_ goes 3,
    // 2, 1, 0, and the last one finds failed_ still true and leaves the panel open.
    failed_ = failed_ || !saved;
    if (--pending_ > 0) return;
    onUpdateState(Btn_Save, UIStateType::Enable);
    if (failed_) {
      if (lost_) Tip(Messages::kRequestFailed);
      return;
    }
    Tip(kSaved);
    Close();
  }

  bool opened_ = false;
  // Replies still awaited from the current save; above 0 it holds off another one.
  int pending_ = 0;
  bool failed_ = false;
  bool lost_ = false;
};

class UIBinderItemRound_InDefensiveSetting final : public ItemBinder<MyRoundInfo> {
 public:
  enum Slot { Lst_ChallengeWarrors = 1, Img_NoCurrentMask = 2, Txt_Round = 3, Txt_RoundIndex = 4 };
  enum Event { DoSelected_ItemRound_InDefensiveSetting = 1 };

  void Refresh() override {
    // A copy, so later edits of MyRound reach the cell when the panel fills the list again.
    round = data;
    onUpdateTxt(Txt_Round, Messages::kRound);
    // The messages for the round numbers follow kRound directly: round 2 reads kRound + 2.
    onUpdateTxt(Txt_RoundIndex, MessageId{static_cast<int>(Messages::kRound) + round.RoundIndex});
    onUpdateLst(Lst_ChallengeWarrors, round.ids);
    UpdateSelectStatus();
  }

  void UpdateSelectStatus() { onUpdateState_ShowOrHide(Img_NoCurrentMask, round.RoundIndex != SelectRound()); }

  void DoSelected() {
    if (round.RoundIndex == SelectRound()) return;
    TD::val.Set(kSelectedRound, round.RoundIndex);
    // Sent to all the round cells, so that the one chosen before puts its mask back.
    UINotifyMgr::Broadcast(Events::UpdateSetectStatusDefensiveSetting);
  }

  MyRoundInfo round;
};

class UIBinderItemMyCurrentWarrors_InDefensiveSetting final
    : public MyUnitCell<UIBinderItemMyCurrentWarrors_InDefensiveSetting> {
 public:
  enum Slot {
    Img_FrameQuality = 1,
    Img_Icon = 2,
    Img_Star = 3,
    Txt_LevelTitle = 4,
    Txt_Level = 5,
    Txt_NickName = 6,
    Img_VIP = 7,
    Img_Bg = 8,
    Con_WarrorInfo = 9,
    Img_Awaken = 10,
  };
  enum Event { Remove_ItemMyCurrentWarrors_InDefensiveSetting = 1 };

  // Until the first Refresh the cell stands for no unit, and Remove does nothing.
  UIBinderItemMyCurrentWarrors_InDefensiveSetting() { id = kEmpty; }

  void Refresh() override {
    id = data;
    onUpdateState_ShowOrHide(Con_WarrorInfo, id >= 0);
    if (id < 0) {
      // An empty place is drawn only while another unit may still be placed; at the maximum the
      // unused places lose their background.
      onUpdateState_ShowOrHide(
          Img_Bg, UIFeaturePlunder::GetMyCurrentDefensiveWarrorCount() < UIFeaturePlunder::DefensiveMaxUnit);
      return;
    }
    Show();
  }

  void Remove() {
    if (id < 0) return;
    TakeOut(id);
    // Sent after MyRound has changed, since the panel and the roster cells read it again on this
    // event.
    UINotifyMgr::Broadcast(Events::UpdateCurrentWarrorsByRemoveInDefensiveSetting);
  }
};

class UIBinderItemMyWarrors_InDefensiveSetting final : public MyUnitCell<UIBinderItemMyWarrors_InDefensiveSetting> {
 public:
  enum Slot {
    Img_FrameQuality = 1,
    Img_Icon = 2,
    Txt_LevelTitle = 3,
    Txt_Level = 4,
    Img_Star = 5,
    Img_Selected = 6,
    Txt_NickName = 7,
    Img_VIP = 8,
    Btn_Detail = 9,
    Img_Awaken = 10,
  };
  enum Event { DoSelect_ItemMyWarrors_InDefensiveSetting = 1, ToDetail_ItemMyWarrors_InDefensiveSetting = 2 };

  void Refresh() override {
    id = data;
    IsSelected = false;
    UpdateSelectedStatus();
    onUpdateName(Btn_Detail, kDetails);
    onUpdateState_ShowOrHide(Btn_Detail, id != kCharacter);
    Show();
  }

  void UpdateSelectedStatus() {
    // Worked out anew from MyRound, so the mark is right whoever moved the unit.
    IsSelected = Placed(id);
    onUpdateState_ShowOrHide(Img_Selected, IsSelected);
  }

  void DoSelect() {
    if (IsSelected) {
      IsSelected = false;
      TakeOut(id);
    } else {
      // The limit over all squads comes first: even a chosen squad with a free place takes no unit
      // beyond it.
      if (UIFeaturePlunder::GetMyCurrentDefensiveWarrorCount() >= UIFeaturePlunder::DefensiveMaxUnit)
        return Tip(kSevenPlaced);
      const int selected = SelectRound();
      if (selected < 1 || selected > std::ssize(MyRound)) return;
      // A reference into MyRound, so writing to the free place is the edit itself. The squad is
      // counted from 1 and the vector from 0.
      std::vector<int>& ids = MyRound[selected - 1].ids;
      const auto free = std::ranges::find_if(ids, [](int unit) { return unit < 0; });
      if (free == ids.end()) return Tip(kRoundFull);
      *free = id;
      IsSelected = true;
    }
    onUpdateState_ShowOrHide(Img_Selected, IsSelected);
    // A different event from the one Remove sends: the tapped cell has already updated its own
    // mark, so just the panel has to draw the rounds and the count again.
    UINotifyMgr::Broadcast(Events::UpdateCurrentWarrorsInDefensiveSetting);
  }

  void ToDetail() {
    TD::val.Set(PlunderKeys::kLookPet, id);
    UIHub::LoadUI(UIPanelType::PlunderPet);
  }

  bool IsSelected = false;
};

}  // namespace

void RegisterDefensiveSetting(UIHandler& handlers) {
  using Panel = UIBinderDefensiveSetting;
  using Round = UIBinderItemRound_InDefensiveSetting;
  using Place = UIBinderItemMyCurrentWarrors_InDefensiveSetting;
  using Roster = UIBinderItemMyWarrors_InDefensiveSetting;
  handlers.Panel<Panel>(UIPanelType::DefensiveSetting)
      .On(Panel::Close_DefensiveSetting, [] { UIHub::CloseUI(UIPanelType::DefensiveSetting); })
      .On(Panel::SaveSetting_DefensiveSetting, &Panel::SaveSetting)
      .On(Panel::DoArray_DefensiveSetting, &Panel::DoArray)
      .On(Panel::Medicinal_DefensiveSetting, &Panel::ToMedicinal)
      .Listen(Events::UpdateCurrentWarrorsByRemoveInDefensiveSetting, &Panel::UpdateRounds)
      .Listen(Events::UpdateCurrentWarrorsInDefensiveSetting, &Panel::UpdateRounds)
      .Listen(Events::ServerSyncSetting, &Panel::NoteSyncReply)
      .OnSuccess(Events::ServerUseItem, &Panel::InitMedicinal);
  handlers.Panel<Round>(UIPanelType::ItemRound_InDefensiveSetting)
      .On(Round::DoSelected_ItemRound_InDefensiveSetting, &Round::DoSelected)
      .Listen(Events::UpdateSetectStatusDefensiveSetting, &Round::UpdateSelectStatus);
  auto place = handlers.Panel<Place>(UIPanelType::ItemMyCurrentWarrors_InDefensiveSetting);
  place.On(Place::Remove_ItemMyCurrentWarrors_InDefensiveSetting, &Place::Remove);
  FollowMyUnits(place);
  auto roster = handlers.Panel<Roster>(UIPanelType::ItemMyWarrors_InDefensiveSetting);
  // The roster follows removals made in the squads; its own taps it handles itself.
  roster.On(Roster::DoSelect_ItemMyWarrors_InDefensiveSetting, &Roster::DoSelect)
      .On(Roster::ToDetail_ItemMyWarrors_InDefensiveSetting, &Roster::ToDetail)
      .Listen(Events::UpdateCurrentWarrorsByRemoveInDefensiveSetting, &Roster::UpdateSelectedStatus);
  FollowMyUnits(roster);
}

}  // namespace tavu
